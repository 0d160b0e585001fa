/*
 * Looks notices up by the control's object name, in a map filled once from the window's class.
 */
#include "platform/accessibility/VisibilityNotices.h"

#include "platform/forms/TFormClass.h"

#include <QWidget>

namespace seven {

VisibilityNotices::VisibilityNotices(TFormClass const& formClass)
{
    // insert replaces, so of two entries for one component the later wins.
    for (auto const& text : formClass.accessibleTexts)
        m_notices.insert(QString::fromStdString(text.component), { QString::fromStdString(text.shown), QString::fromStdString(text.hidden) });
}

QString VisibilityNotices::For(QWidget const& control, bool visible) const
{
    auto const found = m_notices.constFind(control.objectName());
    if (found == m_notices.constEnd())
        return QString();
    return visible ? found->shown : found->hidden;
}

}
