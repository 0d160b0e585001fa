/*
 * Keeps the screen's depth and gathers two separate colour lists, pictures' and windows', which
 * PaletteScreen reads when it fills its colour map.
 */
#include "platform/palette/ScreenColours.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace seven {

ScreenColours::ScreenColours(int bitsPerPixel)
    : m_bitsPerPixel(bitsPerPixel)
{
}

ScreenColours ScreenColours::OfPrimaryScreen()
{
    auto const* screen = QGuiApplication::primaryScreen();
    return ScreenColours(screen ? screen->depth() : 24);
}

namespace {

// Only appends, so a list's size grows exactly when it gains a colour; PaletteScreen::Put compares
// sizes alone to notice that.
void AddNew(std::vector<QRgb> const& colours, std::vector<QRgb>& kept)
{
    for (QRgb const colour : colours)
        if (std::find(kept.begin(), kept.end(), colour) == kept.end())
            kept.push_back(colour);
}

}

void ScreenColours::AddPictureColours(std::vector<QRgb> const& colours)
{
    AddNew(colours, m_pictureColours);
}

void ScreenColours::AddWindowColours(std::vector<QRgb> const& colours)
{
    AddNew(colours, m_windowColours);
}

}
