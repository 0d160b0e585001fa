#include "platform/TControlAccessible.h"

#include "platform/TForm.h"
#include "platform/TImage.h"
#include "platform/TLabel.h"

namespace seven {

TControlAccessible::TControlAccessible(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{
}

QAccessibleInterface* TControlAccessible::Create(QString const&, QObject* object)
{
    // Qt keeps the interfaces it is given and frees each with its widget.
    if (auto* label = dynamic_cast<TLabel*>(object))
        return new TControlAccessible(label, QAccessible::StaticText);
    if (auto* image = dynamic_cast<TImage*>(object))
        return new TControlAccessible(image, QAccessible::Graphic);
    if (auto* form = dynamic_cast<TForm*>(object))
        return new TControlAccessible(form, QAccessible::Window);
    return nullptr;
}

QString TControlAccessible::text(QAccessible::Text kind) const
{
    QString text = QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name && text.isEmpty()) {
        if (auto const* image = dynamic_cast<TImage const*>(widget()))
            return image->objectName();
    }
    return text;
}

}
