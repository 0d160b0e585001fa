#pragma once

#include "IconPalette.h"

#include <QImage>

class QPainter;

namespace seven {

// The program's icon: a little slot machine showing a red seven, on yellow,
// drawn pixel by pixel without anti-aliasing so that it fits a 16-colour palette.
class SlotMachineIcon {
public:
    static constexpr int Size = 32;

    static QImage Draw();

private:
    static void DrawBackground(QPainter& painter);
    static void DrawCabinet(QPainter& painter);
    static void DrawMarquee(QPainter& painter);
    static void DrawWindow(QPainter& painter);
    static void DrawSeven(QPainter& painter);
    static void DrawTray(QPainter& painter);
    static void DrawLever(QPainter& painter);
    static void Fill(QPainter& painter, int x, int y, int width, int height, IconPalette::Entry entry);
};

}
