#pragma once

#include <QProxyStyle>

namespace seven {

// The desktop's own style, with the application's hint pause for every tip.
// Qt would show a tip 20 ms after the pointer enters a control while an
// earlier tip is still "awake"; here a tip always waits for the pointer to
// rest, so tips never stay awake.
class THintStyle final : public QProxyStyle {
public:
    explicit THintStyle(int hintPause);

    int styleHint(StyleHint hint, QStyleOption const* option, QWidget const* widget, QStyleHintReturn* returnData) const override;

    // Takes a shown tip down at once; QToolTip::hideText() would leave it up
    // another 300 ms.
    static void CloseShownTip();

private:
    int m_hintPause;
};

}
