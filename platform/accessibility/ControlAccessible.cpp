/*
 * Picks the accessible interface for an object by its C++ type and gives each kind of control its
 * role. TApplication installs Create as a factory; for widgets, QAccessibleWidget supplies the
 * rest.
 */
#include "platform/accessibility/ControlAccessible.h"

#include "platform/accessibility/NoticeAccessible.h"
#include "platform/accessibility/SpokenNotice.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TLabel.h"
#include "platform/forms/TForm.h"

namespace seven {

ControlAccessible::ControlAccessible(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{
}

// The class name goes unused: the casts go by the object's own type.
QAccessibleInterface* ControlAccessible::Create(QString const&, QObject* object)
{
    // Qt keeps the interfaces it is given and frees each with its object.
    if (auto* label = dynamic_cast<TLabel*>(object))
        return new ControlAccessible(label, QAccessible::StaticText);
    if (auto* image = dynamic_cast<TImage*>(object))
        return new ControlAccessible(image, QAccessible::Graphic);
    if (auto* form = dynamic_cast<TForm*>(object))
        return new ControlAccessible(form, QAccessible::Window);
    if (auto* notice = qobject_cast<SpokenNotice*>(object))
        return new NoticeAccessible(*notice);
    // Null tells Qt that this factory has no answer for the object.
    return nullptr;
}

}
