#pragma once

class QString;
class QWidget;

namespace seven {

// Told what a press of a control does: when its handler begins and ends,
// and each caption and visibility it sets on the way (a caption set to the
// text it already had is told too, as it is part of the press's result).
// The screen-reader glue installs one at birth; the controls know it only
// by this face.
class PressWatcher {
public:
    virtual ~PressWatcher() = default;

    static void Install(PressWatcher* watcher);
    static PressWatcher* Installed();

    virtual void PressBegins(QWidget& window) = 0;
    // Completed is false when the handler failed: the press tells nothing.
    virtual void PressEnds(QWidget& window, bool completed) = 0;
    virtual void CaptionSet(QWidget const& control, QString const& text) = 0;
    virtual void VisibilitySet(QWidget const& control, bool visible) = 0;
};

}
