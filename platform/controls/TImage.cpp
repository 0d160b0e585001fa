/*
 * Draws a picture inside the control's box, placed by the Stretch, Center and Proportional flags.
 * A change of a flag or of the picture only asks Qt for a repaint. paintEvent then takes the
 * target from DestRect, which works it out afresh from the present box and picture, so no
 * placement is stored that could go stale.
 */
#include "platform/controls/TImage.h"

#include "platform/core/FailureSink.h"
#include "platform/core/TPropertyTable.h"

#include <QPainter>

namespace seven {

TImage::TImage(QWidget* parent)
    : WidgetControl(parent)
{
    SetBounds(QRect(0, 0, 105, 105));
    m_picture.SetOnChange([this] { update(); });
}

TPropertyTable const& TImage::ClassProperties()
{
    static TPropertyTable const table = TPropertiesOf<TImage>(&TControl::ClassProperties())
                                            .Nested("Picture", &TImage::Picture)
                                            .Boolean("Stretch", &TImage::SetStretch)
                                            .Boolean("Center", &TImage::SetCenter)
                                            .Boolean("Proportional", &TImage::SetProportional)
                                            .Build();
    return table;
}

void TImage::SetStretch(bool stretch)
{
    SetFlag(m_stretch, stretch);
}

void TImage::SetCenter(bool center)
{
    SetFlag(m_center, center);
}

void TImage::SetProportional(bool proportional)
{
    SetFlag(m_proportional, proportional);
}

void TImage::SetFlag(bool& flag, bool value)
{
    if (flag == value)
        return;
    flag = value;
    update();
}

QRect TImage::DestRect() const
{
    auto const* graphic = m_picture.Graphic();
    // Without a graphic this is Qt's invalid size, -1 by -1; paintEvent returns before using it.
    QSize size = graphic ? QSize(graphic->Width(), graphic->Height()) : QSize();
    QSize const box = this->size();
    // A 210 by 100 picture in a 105 by 105 box is too wide, so Proportional shrinks it to 105 by
    // 50; centred, its top is (105 - 50) / 2 = 27. A smaller picture is enlarged only by Stretch.
    bool const shrink = m_proportional && (size.width() > box.width() || size.height() > box.height());
    if (m_stretch || shrink)
        size = m_proportional && !size.isEmpty() ? size.scaled(box, Qt::KeepAspectRatio) : box;
    QPoint origin(0, 0);
    // A picture larger than the box gets a negative origin, so opposite sides are cut alike.
    if (m_center)
        origin = QPoint((box.width() - size.width()) / 2, (box.height() - size.height()) / 2);
    return QRect(origin, size);
}

void TImage::paintEvent(QPaintEvent*)
{
    auto* graphic = m_picture.Graphic();
    if (!graphic)
        return;
    QPainter painter(this);
    // A failure while drawing is reported once this paint has ended, so that
    // no message box runs inside it.
    try {
        graphic->Draw(painter, DestRect());
    } catch (...) {
        FailureSink::ReportLater(std::current_exception());
    }
}

}
