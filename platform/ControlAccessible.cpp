#include "platform/ControlAccessible.h"

#include "platform/NoticeAccessible.h"
#include "platform/SpokenNotice.h"
#include "platform/TForm.h"
#include "platform/TImage.h"
#include "platform/TLabel.h"

namespace seven {

ControlAccessible::ControlAccessible(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{
}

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
    return nullptr;
}

}
