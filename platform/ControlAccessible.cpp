#include "platform/ControlAccessible.h"

#include "platform/NoticeAccessible.h"
#include "platform/SpokenNotice.h"
#include "platform/TForm.h"
#include "platform/TImage.h"
#include "platform/TLabel.h"

namespace seven {

namespace {

QString PictureName()
{
    return QStringLiteral("Призовая картинка");
}

QString PictureDescription()
{
    return QStringLiteral("Фотография-приз: появляется, когда выпадает семерка");
}

}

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
    if (auto* notice = dynamic_cast<SpokenNotice*>(object))
        return new NoticeAccessible(*notice);
    return nullptr;
}

QString ControlAccessible::VisibilityNotice(QWidget const& control, bool visible)
{
    if (!dynamic_cast<TImage const*>(&control))
        return QString();
    return PictureName() + (visible ? QStringLiteral(" показана") : QStringLiteral(" скрыта"));
}

QString ControlAccessible::text(QAccessible::Text kind) const
{
    QString text = QAccessibleWidget::text(kind);
    if (!text.isEmpty() || !dynamic_cast<TImage const*>(widget()))
        return text;
    if (kind == QAccessible::Name)
        return PictureName();
    if (kind == QAccessible::Description)
        return PictureDescription();
    return text;
}

}
