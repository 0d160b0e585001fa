#pragma once

#include "platform/startup/StartUpMessages.h"

#include <QString>

#include <array>
#include <memory>

namespace seven {

class ApplicationHost;

// Brings Qt's application up for the program, in this order:
// 1. Qt's command line is the program's name alone, whatever the program was
//    started with: Qt reads options of its own (-platform, -display,
//    -stylesheet, -reverse and more) from it, and keeps referring to it while
//    it runs, so it lives here, as long as Qt's application does.
// 2. Qt's own density scaling is off: each window lays itself out for the
//    screen's density and keeps its outer size (TForm::ScaleForDensity). Qt
//    would otherwise enlarge whole windows by the density, or by the
//    desktop's per-screen factors, and tell the window the screen has 96 dots
//    per inch. Qt reads this once, as it starts.
// 3. Qt is given the platform the program chose (PlatformChoice): the one
//    the user set in QT_QPA_PLATFORM, else X11 where the X display opens,
//    else Wayland. When no display the platform needs opens, the program
//    ends there with one line that names the displays tried.
// 4. Qt's messages are held until the event loop runs, and a platform that
//    fails to start ends the program with one line (StartUpMessages).
// 5. Qt's application is made, named after the program's title from the
//    start: Qt names some windows of its own after the application as it
//    starts, and names every window whose title is empty after it.
// Made before Qt's application and gone after it.
class PlatformStartUp final {
public:
    PlatformStartUp(int argc, char** argv);
    ~PlatformStartUp();
    PlatformStartUp(PlatformStartUp const&) = delete;
    PlatformStartUp& operator=(PlatformStartUp const&) = delete;

    std::unique_ptr<ApplicationHost> OpenPlatform();

    QString const& Title() const { return m_title; }

private:
    void GiveQtThePlatformChosen() const;
    std::unique_ptr<ApplicationHost> MakeApplicationNamedAfterTitle();

    int m_qtArgumentCount;
    std::array<char*, 2> m_qtArguments;
    // The empty first word Qt sees while it starts for a program without a title.
    std::array<char, 1> m_noName {};
    QString m_title;
    StartUpMessages m_messages;
};

}
