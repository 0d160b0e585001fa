#pragma once

#include "platform/controls/PressWatcher.h"

namespace seven {

// Tells a screen reader what each press did: a press report (PressReport)
// for each press under way, a child of its window, told once the press's
// handler has run to its end.
class PressNarrator final : public PressWatcher {
public:
    void PressBegins(QWidget& window) override;
    void PressEnds(QWidget& window, bool completed) override;
    void CaptionSet(QWidget const& control, QString const& text) override;
    void VisibilitySet(QWidget const& control, bool visible) override;
};

}
