/*
 * Paints a caption on a filled box and, with AutoSize on, fits the box to the text. Caption,
 * wrapping and font changes lead to AdjustBounds, which does nothing until loading is over.
 * Painting and measuring share TextFlags, so both break lines and expand tabs by the same rules.
 */
#include "platform/controls/TLabel.h"

#include "platform/controls/PressEvent.h"
#include "platform/core/TPropertyTable.h"
#include "platform/core/ValueReaders.h"

#include <QFontMetrics>
#include <QPainter>

namespace seven {

namespace {

// The caption as it reads on screen: "&&" is a literal "&", any other "&"
// only underlines the letter after it.
QString WithoutMnemonics(QString const& caption)
{
    // "Save && E&xit&" becomes "Save & Exit": an "&" is skipped and the character after it taken
    // as it is, and a lone one at the very end is dropped.
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            ++i;
            if (i == caption.size())
                break;
        }
        text += caption[i];
    }
    return text;
}

}

TLabel::TLabel(QWidget* parent)
    : WidgetControl(parent)
{
    SetBounds(QRect(0, 0, 65, 17));
}

TPropertyTable const& TLabel::ClassProperties()
{
    static TPropertyTable const table = TPropertiesOf<TLabel>(&TControl::ClassProperties())
                                            .Add("Caption", &TLabel::SetCaption, ReadText)
                                            .Boolean("AutoSize", &TLabel::SetAutoSize)
                                            .Boolean("WordWrap", &TLabel::SetWordWrap)
                                            .Build();
    return table;
}

void TLabel::SetCaption(QString caption)
{
    // Must stay ahead of the equality test below, which would swallow a repeated caption.
    if (!Loading())
        PressEvent::SendCaptionSet(*this, WithoutMnemonics(caption));
    if (m_caption == caption)
        return;
    m_caption = std::move(caption);
    setAccessibleName(WithoutMnemonics(m_caption));
    AdjustBounds();
    update();
}

void TLabel::SetAutoSize(bool autoSize)
{
    if (m_autoSize == autoSize)
        return;
    m_autoSize = autoSize;
    AdjustBounds();
}

void TLabel::SetWordWrap(bool wordWrap)
{
    if (m_wordWrap == wordWrap)
        return;
    m_wordWrap = wordWrap;
    AdjustBounds();
    update();
}

void TLabel::Loaded()
{
    TControl::Loaded();
    // AdjustBounds held back while the properties were being read, so the size is worked out here,
    // from all of them at once.
    AdjustBounds();
}

void TLabel::paintEvent(QPaintEvent*)
{
    QColor const fill = Color().Resolve();
    QColor const text = Font().Color().Resolve();
    NoteDrawnColours({ fill, text });
    QPainter painter(this);
    painter.fillRect(rect(), fill);
    painter.setFont(Font().ToQFont());
    painter.setPen(text);
    painter.drawText(rect(), TextFlags(), m_caption);
}

void TLabel::AppearanceChanged()
{
    AdjustBounds();
    // A new colour can leave the size as it was, and then no resize would bring a repaint.
    update();
}

int TLabel::TextFlags() const
{
    int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextShowMnemonic;
    if (m_wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

void TLabel::AdjustBounds()
{
    if (!m_autoSize || Loading())
        return;
    QFontMetrics const metrics(Font().ToQFont());
    // Wrapped text breaks at the present width and its height follows from that; unwrapped text
    // sets both.
    QSize extent;
    if (m_wordWrap)
        extent = metrics.boundingRect(QRect(0, 0, Width(), 0), TextFlags(), m_caption).size();
    else
        extent = metrics.size(TextFlags(), m_caption);
    // Qt measures text in 26.6 fixed point, which wraps for a long caption in
    // a huge font, so the size it gives is held within what a widget can be.
    QSize const size(WithinWidgetLimit(extent.width()), WithinWidgetLimit(extent.height()));
    // The top-left corner stays put, and a negative extent, say -5, becomes 0.
    SetBounds(QRect(BoundsRect().topLeft(), size.expandedTo(QSize(0, 0))));
}

}
