#include "SlotMachineIcon.h"

#include <QPainter>
#include <QPoint>
#include <QPolygon>

namespace seven {

using Palette = IconPalette;

void SlotMachineIcon::Fill(QPainter& painter, int x, int y, int width, int height, IconPalette::Entry entry)
{
    painter.fillRect(x, y, width, height, Palette::Color(entry));
}

QImage SlotMachineIcon::Draw()
{
    QImage canvas(Size, Size, QImage::Format_RGB32);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing, false);
        DrawBackground(painter);
        DrawCabinet(painter);
        DrawMarquee(painter);
        DrawWindow(painter);
        DrawSeven(painter);
        DrawTray(painter);
        DrawLever(painter);
    }
    // Every painted colour is in the table, so no dithering is needed or wanted.
    return canvas.convertToFormat(QImage::Format_Indexed8, Palette::ColorTable(), Qt::ThresholdDither | Qt::AvoidDither);
}

void SlotMachineIcon::DrawBackground(QPainter& painter)
{
    Fill(painter, 0, 0, Size, Size, Palette::Yellow);
    // A bevel: light along the top and left, darker along the bottom and right.
    Fill(painter, 0, 0, Size, 1, Palette::PaleYellow);
    Fill(painter, 0, 0, 1, Size, Palette::PaleYellow);
    Fill(painter, 1, Size - 1, Size - 1, 1, Palette::Ochre);
    Fill(painter, Size - 1, 1, 1, Size - 1, Palette::Ochre);
    Fill(painter, 2, Size - 2, Size - 3, 1, Palette::Gold);
    Fill(painter, Size - 2, 2, 1, Size - 3, Palette::Gold);
}

void SlotMachineIcon::DrawCabinet(QPainter& painter)
{
    // Drop shadow first, then the outlined body with a lit left edge.
    Fill(painter, 6, 9, 20, 21, Palette::Ochre);
    Fill(painter, 4, 7, 20, 21, Palette::Black);
    Fill(painter, 5, 8, 18, 19, Palette::Grey);
    Fill(painter, 5, 8, 2, 19, Palette::Silver);
    Fill(painter, 21, 8, 2, 19, Palette::DarkGrey);
}

void SlotMachineIcon::DrawMarquee(QPainter& painter)
{
    Fill(painter, 6, 2, 16, 6, Palette::Black);
    Fill(painter, 5, 3, 18, 5, Palette::Black);
    Fill(painter, 7, 3, 14, 4, Palette::Red);
    Fill(painter, 6, 4, 16, 3, Palette::Red);
    Fill(painter, 7, 3, 14, 1, Palette::LightRed);
    // A row of bulbs across the marquee, lit in turn.
    for (int x = 8, bulb = 0; x <= 20; x += 3, ++bulb)
        Fill(painter, x, 5, 1, 1, bulb % 2 == 0 ? Palette::PaleYellow : Palette::Orange);
}

void SlotMachineIcon::DrawWindow(QPainter& painter)
{
    Fill(painter, 7, 10, 14, 13, Palette::Black);
    Fill(painter, 8, 11, 12, 11, Palette::Cream);
    // The reel curves away at the top and bottom of the window.
    Fill(painter, 8, 11, 12, 1, Palette::Silver);
    Fill(painter, 8, 21, 12, 1, Palette::Silver);
    // Glare on the glass.
    Fill(painter, 8, 17, 1, 3, Palette::White);
}

void SlotMachineIcon::DrawSeven(QPainter& painter)
{
    QPolygon const seven {
        QList<QPoint> { { 9, 12 }, { 19, 12 }, { 19, 15 }, { 16, 20 }, { 11, 20 }, { 14, 15 }, { 9, 15 } }
    };
    // The classic reel seven: red with a blue outline.
    painter.setPen(Palette::Color(Palette::Navy));
    painter.setBrush(Palette::Color(Palette::Red));
    painter.drawPolygon(seven);
    painter.setPen(Palette::Color(Palette::LightRed));
    painter.drawLine(10, 13, 17, 13);
}

void SlotMachineIcon::DrawTray(QPainter& painter)
{
    Fill(painter, 8, 24, 12, 2, Palette::Black);
    Fill(painter, 9, 24, 10, 1, Palette::DarkGrey);
    // A coin waiting in the tray.
    Fill(painter, 12, 25, 2, 1, Palette::Gold);
    Fill(painter, 14, 25, 1, 1, Palette::Brown);
}

void SlotMachineIcon::DrawLever(QPainter& painter)
{
    Fill(painter, 24, 17, 3, 3, Palette::Black);
    Fill(painter, 24, 18, 2, 1, Palette::DarkGrey);
    Fill(painter, 26, 8, 2, 11, Palette::Black);
    Fill(painter, 26, 9, 1, 9, Palette::Silver);
    // The knob, with a highlight towards the light.
    Fill(painter, 25, 4, 4, 4, Palette::Black);
    Fill(painter, 24, 5, 6, 2, Palette::Black);
    Fill(painter, 25, 5, 4, 2, Palette::Red);
    Fill(painter, 26, 4, 2, 1, Palette::Red);
    Fill(painter, 26, 7, 2, 1, Palette::DarkRed);
    Fill(painter, 26, 5, 1, 1, Palette::LightRed);
}

}
