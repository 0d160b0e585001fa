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

void ScreenColours::AddPictureColours(std::vector<QRgb> const& colours)
{
    for (QRgb const colour : colours)
        if (std::find(m_pictureColours.begin(), m_pictureColours.end(), colour) == m_pictureColours.end())
            m_pictureColours.push_back(colour);
}

}
