#include "platform/TPaletteScreen.h"

#include <QGuiApplication>
#include <QImage>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace seven {

namespace {

constexpr int Depth = 8;

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
// xcb's replies are malloc'ed for the caller to free.
template <class XcbReply>
using Reply = std::unique_ptr<XcbReply, FreeReply>;

std::vector<QRgb> WantedColours()
{
    std::vector<QRgb> colours;
    for (int red = 0; red < 6; ++red)
        for (int green = 0; green < 6; ++green)
            for (int blue = 0; blue < 6; ++blue)
                colours.push_back(qRgb(red * 51, green * 51, blue * 51));
    for (int grey = 17; grey < 255; grey += 17)
        if (grey % 51 != 0)
            colours.push_back(qRgb(grey, grey, grey));
    return colours;
}

xcb_format_t const* PixmapFormatOfDepth(xcb_setup_t const* setup, int depth)
{
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats))
        if (formats.data->depth == depth)
            return formats.data;
    return nullptr;
}

std::uint16_t ToX(int channel)
{
    return static_cast<std::uint16_t>(channel * 257);
}

QRgb FromX(std::uint16_t red, std::uint16_t green, std::uint16_t blue)
{
    return qRgb(red >> 8, green >> 8, blue >> 8);
}

xcb_visualtype_t const* VisualOf(xcb_screen_t const& screen, xcb_visualid_t visual)
{
    for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem; xcb_depth_next(&depths))
        for (auto types = xcb_depth_visuals_iterator(depths.data); types.rem; xcb_visualtype_next(&types))
            if (types.data->visual_id == visual)
                return types.data;
    return nullptr;
}

// Whether the screen fixes the colours of a visual, so that every one of
// them may be used without asking.
bool HasFixedColours(xcb_visualtype_t const& visual)
{
    return visual._class == XCB_VISUAL_CLASS_STATIC_GRAY || visual._class == XCB_VISUAL_CLASS_STATIC_COLOR
        || visual._class == XCB_VISUAL_CLASS_TRUE_COLOR;
}

}

std::unique_ptr<TPaletteScreen> TPaletteScreen::OfApplication()
{
    auto const* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return nullptr;
    auto const* format = PixmapFormatOfDepth(xcb_get_setup(x11->connection()), Depth);
    if (!format || format->bits_per_pixel != Depth)
        return nullptr;
    return std::make_unique<TPaletteScreen>(x11->connection(), format->scanline_pad / 8);
}

TPaletteScreen::TPaletteScreen(xcb_connection_t* connection, int scanlinePadBytes)
    : m_connection(connection)
    , m_scanlinePadBytes(std::max(scanlinePadBytes, 1))
{
}

TPaletteScreen::~TPaletteScreen()
{
    for (auto const& [map, colours] : m_coloursByMap)
        if (!colours.allocated.empty())
            xcb_free_colors(m_connection, map, 0, static_cast<std::uint32_t>(colours.allocated.size()), colours.allocated.data());
    if (m_context)
        xcb_free_gc(m_connection, m_context);
    xcb_flush(m_connection);
}

void TPaletteScreen::Put(std::uint32_t window, QImage const& picture)
{
    int const bytesPerLine = (picture.width() + m_scanlinePadBytes - 1) / m_scanlinePadBytes * m_scanlinePadBytes;
    PutRows(window, ColoursOf(window).map.Map(picture, bytesPerLine), picture.width(), picture.height(), bytesPerLine);
}

TPaletteScreen::Colours const& TPaletteScreen::ColoursOf(std::uint32_t window)
{
    auto const [map, fixed] = SharedColourMap(window);
    auto colours = m_coloursByMap.find(map);
    if (colours == m_coloursByMap.end())
        colours = m_coloursByMap.emplace(map, fixed ? FixedColours(map) : Allocate(map)).first;
    return colours->second;
}

// Qt gives each window a colour map of its own, which the screen shows only
// while it is installed. A window of the screen's default visual is moved to
// the default map, the one shown, so its colours are right whether or not it
// has the focus; others keep their own.
std::pair<std::uint32_t, bool> TPaletteScreen::SharedColourMap(std::uint32_t window)
{
    Reply<xcb_get_window_attributes_reply_t> const attributes(
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    if (!attributes)
        return { XCB_NONE, false };
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection)); screens.rem; xcb_screen_next(&screens)) {
        auto const& screen = *screens.data;
        auto const* visual = VisualOf(screen, attributes->visual);
        if (!visual)
            continue;
        if (attributes->visual != screen.root_visual)
            return { attributes->colormap, HasFixedColours(*visual) };
        if (attributes->colormap != screen.default_colormap) {
            std::uint32_t const value = screen.default_colormap;
            xcb_change_window_attributes(m_connection, window, XCB_CW_COLORMAP, &value);
        }
        return { screen.default_colormap, HasFixedColours(*visual) };
    }
    return { attributes->colormap, false };
}

// All 256 colours of a fixed map, as the screen shows them.
TPaletteScreen::Colours TPaletteScreen::FixedColours(std::uint32_t colourMap)
{
    std::vector<std::uint32_t> pixels(256);
    for (std::uint32_t pixel = 0; pixel < pixels.size(); ++pixel)
        pixels[pixel] = pixel;
    Reply<xcb_query_colors_reply_t> const reply(xcb_query_colors_reply(m_connection,
        xcb_query_colors(m_connection, colourMap, static_cast<std::uint32_t>(pixels.size()), pixels.data()), nullptr));
    std::vector<TPaletteMap::Entry> entries;
    if (reply) {
        auto const* colours = xcb_query_colors_colors(reply.get());
        int const count = std::min(xcb_query_colors_colors_length(reply.get()), static_cast<int>(pixels.size()));
        for (int pixel = 0; pixel < count; ++pixel)
            entries.push_back({ FromX(colours[pixel].red, colours[pixel].green, colours[pixel].blue), static_cast<std::uint8_t>(pixel) });
    }
    return { {}, TPaletteMap(entries) };
}

// For a map whose cells are handed out: a colour cube of six levels a
// channel and the greys between them, 226 colours, which leaves room for
// the desktop's own.
TPaletteScreen::Colours TPaletteScreen::Allocate(std::uint32_t colourMap)
{
    auto const wanted = WantedColours();
    std::vector<xcb_alloc_color_cookie_t> cookies;
    cookies.reserve(wanted.size());
    for (QRgb const colour : wanted)
        cookies.push_back(xcb_alloc_color(m_connection, colourMap, ToX(qRed(colour)), ToX(qGreen(colour)), ToX(qBlue(colour))));
    std::vector<std::uint32_t> allocated;
    std::vector<TPaletteMap::Entry> entries;
    for (auto const cookie : cookies) {
        // A full map refuses a colour; the nearest one given stands in.
        Reply<xcb_alloc_color_reply_t> const reply(xcb_alloc_color_reply(m_connection, cookie, nullptr));
        if (!reply)
            continue;
        allocated.push_back(reply->pixel);
        entries.push_back({ FromX(reply->red, reply->green, reply->blue), static_cast<std::uint8_t>(reply->pixel) });
    }
    return { std::move(allocated), TPaletteMap(entries) };
}

void TPaletteScreen::PutRows(std::uint32_t window, std::vector<std::uint8_t> const& pixels, int width, int height, int bytesPerLine)
{
    if (!m_context) {
        // A context serves every drawable of its depth on the screen.
        m_context = xcb_generate_id(m_connection);
        xcb_create_gc(m_connection, m_context, window, 0, nullptr);
    }
    // A request carries only so many bytes, so the rows go in bands.
    constexpr std::uint32_t requestHeaderBytes = 24;
    std::uint32_t const bandBytes = xcb_get_maximum_request_length(m_connection) * 4 - requestHeaderBytes;
    int const rowsPerBand = std::max(1, static_cast<int>(bandBytes / static_cast<std::uint32_t>(bytesPerLine)));
    for (int top = 0; top < height; top += rowsPerBand) {
        int const rows = std::min(rowsPerBand, height - top);
        xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, m_context, static_cast<std::uint16_t>(width),
            static_cast<std::uint16_t>(rows), 0, static_cast<std::int16_t>(top), 0, Depth,
            static_cast<std::uint32_t>(rows * bytesPerLine), pixels.data() + static_cast<std::ptrdiff_t>(top) * bytesPerLine);
    }
    xcb_flush(m_connection);
}

}
