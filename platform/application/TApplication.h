#pragma once

#include "platform/controls/TClassRegistry.h"
#include "platform/core/FailureSink.h"
#include "platform/core/TComponent.h"
#include "platform/forms/TFormClass.h"
#include "platform/pictures/TPictureFormats.h"
#include "platform/startup/PlatformStartUp.h"

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace seven {

class TApplication;
class ApplicationHost;
class TForm;
class ScreenColours;
class HintController;

// The application object, the program's one global: made before the
// program's own code runs and gone when it has ended.
extern TApplication* Application;

// Owns the windows, runs the event loop, shows hints and reports failures.
class TApplication final : public TComponent, private FailureSink {
public:
    // The program takes no command line: of argv only the program's name,
    // argv[0], reaches Qt.
    TApplication(int argc, char** argv);
    ~TApplication() override;

    static TPropertyTable const& ClassProperties();
    TPropertyTable const& Properties() const override { return ClassProperties(); }

    // Brings the platform up, runs the program and brings the platform down:
    // a failure that escapes the program is shown captioned "Application
    // Error" and gives exit code 1. A Qt platform that fails to start, before
    // the event loop runs, is one line and exit code 1 (PlatformStartUp).
    // Once the program's windows are gone, Qt's own way down is bounded
    // (TeardownBound).
    static int Execute(int argc, char** argv, std::function<void()> const& program);

    // The failure's message with a full stop added, unless its last character
    // already sorts at or before ".".
    static QString ReportText(QString message);

    QString const& Title() const { return m_startUp.Title(); }
    bool ShowHint() const { return true; }
    int HintPause() const { return 500; }
    int HintHidePause() const { return 2500; }

    // The JPEG kind is registered from the start, before any window is read,
    // and unregistered after the last window is gone.
    TPictureFormats& PictureFormats() { return m_pictureFormats; }
    // The screen's depth, read once at start-up, and the colours its pictures need.
    ScreenColours& Colours();

    void Initialize() { }

    // Makes a window of class Form from its stored description; the first one
    // made is the main window.
    template <class Form>
    Form& CreateForm()
    {
        auto form = std::make_unique<Form>();
        Form& created = *form;
        LoadForm(created, FormClassOf<Form>());
        AddForm(std::move(form));
        return created;
    }
    TForm* MainForm() const { return m_forms.empty() ? nullptr : m_forms.front().get(); }

    // Shows the main window and dispatches events until it is closed.
    void Run();

    void HandleException(std::exception_ptr failure);
    // For failures inside a paint: the report waits until the paint is over.
    void HandleExceptionLater(std::exception_ptr failure);
    void ShowException(QString const& message);

private:
    void Take(std::exception_ptr failure) override { HandleException(std::move(failure)); }
    void TakeLater(std::exception_ptr failure) override { HandleExceptionLater(std::move(failure)); }

    void LoadForm(TForm& form, TFormClass const& formClass);
    void AddForm(std::unique_ptr<TForm> form);
    void ShowMessageBox(QString const& caption, QString const& text);

    PlatformStartUp m_startUp;
    std::unique_ptr<ApplicationHost> m_host;
    std::unique_ptr<HintController> m_toolTip;
    TClassRegistry m_classes;
    TPictureFormats m_pictureFormats;
    std::vector<std::unique_ptr<TForm>> m_forms;
};

}
