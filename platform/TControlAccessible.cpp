#include "platform/TControlAccessible.h"

#include "platform/TForm.h"
#include "platform/TImage.h"
#include "platform/TLabel.h"
#include "platform/TNoticeAccessible.h"
#include "platform/TSpokenNotice.h"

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

TControlAccessible::TControlAccessible(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{
}

QAccessibleInterface* TControlAccessible::Create(QString const&, QObject* object)
{
    // Qt keeps the interfaces it is given and frees each with its object.
    if (auto* label = dynamic_cast<TLabel*>(object))
        return new TControlAccessible(label, QAccessible::StaticText);
    if (auto* image = dynamic_cast<TImage*>(object))
        return new TControlAccessible(image, QAccessible::Graphic);
    if (auto* form = dynamic_cast<TForm*>(object))
        return new TControlAccessible(form, QAccessible::Window);
    if (auto* notice = dynamic_cast<TSpokenNotice*>(object))
        return new TNoticeAccessible(*notice);
    return nullptr;
}

QString TControlAccessible::VisibilityNotice(QWidget const& control, bool visible)
{
    if (!dynamic_cast<TImage const*>(&control))
        return QString();
    return PictureName() + (visible ? QStringLiteral(" показана") : QStringLiteral(" скрыта"));
}

QString TControlAccessible::text(QAccessible::Text kind) const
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
