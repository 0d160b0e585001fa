#include "platform/THintStyle.h"

#include <QApplication>
#include <QToolTip>
#include <QWidget>

namespace seven {

THintStyle::THintStyle(int hintPause)
    : m_hintPause(hintPause)
{
}

int THintStyle::styleHint(StyleHint hint, QStyleOption const* option, QWidget const* widget, QStyleHintReturn* returnData) const
{
    if (hint == SH_ToolTip_WakeUpDelay)
        return m_hintPause;
    if (hint == SH_ToolTip_FallAsleepDelay)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void THintStyle::CloseShownTip()
{
    if (!QToolTip::isVisible())
        return;
    for (auto* window : QApplication::topLevelWidgets()) {
        if (window->windowType() == Qt::ToolTip && window->isVisible())
            window->close();
    }
}

}
