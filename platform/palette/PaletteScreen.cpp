#include "platform/palette/PaletteScreen.h"

#include "platform/palette/ScreenColours.h"

#include <QGuiApplication>
#include <QImage>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_set>
#include <utility>

namespace seven {

namespace {

constexpr int Depth = 8;
constexpr std::size_t MapSize = 1 << Depth;

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
// xcb's replies are malloc'ed for the caller to free.
template <class XcbReply>
using Reply = std::unique_ptr<XcbReply, FreeReply>;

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

// Adds the row's pixels to the counts of their colours, or with a sign of -1
// takes them away; a window is mostly runs of one colour, each counted at once.
void CountRow(QImage const& picture, int y, int sign, QHash<QRgb, int>& counts)
{
    auto const* row = reinterpret_cast<QRgb const*>(picture.constScanLine(y));
    int const width = picture.width();
    for (int x = 0; x < width;) {
        int const start = x;
        QRgb const colour = row[x];
        while (x < width && row[x] == colour)
            ++x;
        counts[PaletteMap::Opaque(colour)] += sign * (x - start);
    }
}

// The colour counts of a window's new picture, from those of its last one
// where the two are of one size: a repaint changes few rows, and only those
// are counted again.
QHash<QRgb, int> CountColours(QImage const& last, QHash<QRgb, int> const& lastCounts, QImage const& picture)
{
    bool const sameSize = last.size() == picture.size();
    QHash<QRgb, int> counts = sameSize ? lastCounts : QHash<QRgb, int> {};
    auto const rowBytes = static_cast<std::size_t>(picture.width()) * sizeof(QRgb);
    bool changed = false;
    for (int y = 0; y < picture.height(); ++y) {
        if (sameSize && std::memcmp(last.constScanLine(y), picture.constScanLine(y), rowBytes) == 0)
            continue;
        if (sameSize)
            CountRow(last, y, -1, counts);
        CountRow(picture, y, 1, counts);
        changed = true;
    }
    if (sameSize && changed)
        counts.removeIf([](auto const& count) { return count.value() == 0; });
    return counts;
}

bool SameColours(QHash<QRgb, int> const& one, QHash<QRgb, int> const& other)
{
    if (one.size() != other.size())
        return false;
    for (auto colour = one.keyBegin(); colour != one.keyEnd(); ++colour)
        if (!other.contains(*colour))
            return false;
    return true;
}

}

std::unique_ptr<PaletteScreen> PaletteScreen::OfApplication(ScreenColours const& colours)
{
    auto const* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return nullptr;
    auto const* format = PixmapFormatOfDepth(xcb_get_setup(x11->connection()), Depth);
    if (!format || format->bits_per_pixel != Depth)
        return nullptr;
    return std::make_unique<PaletteScreen>(x11->connection(), format->scanline_pad / 8, colours);
}

PaletteScreen::PaletteScreen(xcb_connection_t* connection, int scanlinePadBytes, ScreenColours const& colours)
    : m_connection(connection)
    , m_scanlinePadBytes(std::max(scanlinePadBytes, 1))
    , m_colours(colours)
    , m_screen(xcb_setup_roots_iterator(xcb_get_setup(connection)).data)
    , m_colourMap(m_screen->default_colormap)
{
    if (auto const* visual = VisualOf(*m_screen, m_screen->root_visual)) {
        auto const kind = visual->_class;
        m_fixed = kind == XCB_VISUAL_CLASS_STATIC_GRAY || kind == XCB_VISUAL_CLASS_STATIC_COLOR || kind == XCB_VISUAL_CLASS_TRUE_COLOR;
        m_grey = kind == XCB_VISUAL_CLASS_STATIC_GRAY || kind == XCB_VISUAL_CLASS_GRAY_SCALE;
    }
}

PaletteScreen::~PaletteScreen()
{
    if (m_ownColourMap)
        xcb_free_colormap(m_connection, m_colourMap);
    else
        FreeCells(m_cells);
    if (m_context)
        xcb_free_gc(m_connection, m_context);
    xcb_flush(m_connection);
}

void PaletteScreen::Put(std::uint32_t window, QImage const& picture, std::vector<QRgb> const& ownColours)
{
    QImage const rgb = picture.convertToFormat(QImage::Format_RGB32);
    auto shown = m_windows.find(window);
    if (shown == m_windows.end()) {
        shown = m_windows.emplace(window, Shown {}).first;
        xcb_change_window_attributes(m_connection, window, XCB_CW_COLORMAP, &m_colourMap);
    }
    auto counts = CountColours(shown->second.picture, shown->second.counts, rgb);
    // A repaint in the colours the window already had, as after a focus
    // change, needs no other cells and no other lookup.
    bool const sameColours = m_cellsCurrent && m_pictureColoursHeld == m_colours.PictureColours().size()
        && m_windowColoursHeld == m_colours.WindowColours().size() && shown->second.ownColours == ownColours && SameColours(shown->second.counts, counts);
    shown->second = { rgb, std::move(counts), ownColours };
    if (sameColours) {
        PutPixels(window, rgb);
        return;
    }
    auto const change = UpdateCells();
    m_cellsCurrent = true;
    m_pictureColoursHeld = m_colours.PictureColours().size();
    m_windowColoursHeld = m_colours.WindowColours().size();
    if (change != Change::None)
        UpdateLookup();
    // Cells given back or a map changed leave the other windows' pixels wrong.
    if (change != Change::Reassigned) {
        PutPixels(window, rgb);
        return;
    }
    for (auto const& [id, each] : m_windows)
        PutPixels(id, each.picture);
}

void PaletteScreen::Forget(std::uint32_t window)
{
    if (m_windows.erase(window) > 0)
        m_cellsCurrent = false;
}

// The picture's colours and the windows' own, which the map must hold; then,
// where the program does not share the map with other clients, the windows'
// others by how many pixels show them.
PaletteScreen::Wanted PaletteScreen::WantedColours() const
{
    Wanted wanted;
    std::unordered_set<QRgb> taken;
    auto const want = [&](QRgb colour) {
        if (taken.insert(PaletteMap::Opaque(colour)).second)
            wanted.colours.push_back(PaletteMap::Opaque(colour));
    };
    for (QRgb const colour : m_colours.PictureColours())
        want(colour);
    for (QRgb const colour : m_colours.WindowColours())
        want(colour);
    for (auto const& [id, shown] : m_windows)
        for (QRgb const colour : shown.ownColours)
            want(colour);
    wanted.needed = wanted.colours.size();
    if (SharesCells())
        return wanted;
    QHash<QRgb, int> counts;
    for (auto const& [id, shown] : m_windows)
        for (auto count = shown.counts.begin(); count != shown.counts.end(); ++count)
            counts[count.key()] += count.value();
    std::vector<std::pair<int, QRgb>> byUse;
    for (auto count = counts.begin(); count != counts.end(); ++count)
        if (!taken.contains(count.key()))
            byUse.emplace_back(count.value(), count.key());
    std::sort(byUse.begin(), byUse.end(), [](auto const& a, auto const& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
    for (auto const& [count, colour] : byUse)
        wanted.colours.push_back(colour);
    // A fixed or grey map answers every colour; a map of cells, only as many as it has.
    if (!m_fixed && !m_grey)
        wanted.colours.resize(std::min(wanted.colours.size(), std::max(m_capacity, wanted.needed)));
    return wanted;
}

PaletteScreen::Change PaletteScreen::UpdateCells()
{
    auto wanted = WantedColours();
    Change change = FreeUnwanted(wanted.colours);
    std::size_t const before = m_cells.size();
    std::size_t const refusedFrom = AllocateMissing(wanted.colours);
    if (refusedFrom < wanted.colours.size()) {
        // The map is full: it holds as many colours as it now gave.
        m_capacity = m_cells.size();
        if (refusedFrom < wanted.needed && !m_ownColourMap) {
            MoveToOwnColourMap();
            wanted = WantedColours();
            AllocateMissing(wanted.colours);
            return Change::Reassigned;
        }
    }
    if (change == Change::None && m_cells.size() != before)
        change = Change::Added;
    return change;
}

bool PaletteScreen::SharesCells() const
{
    return !m_ownColourMap && !m_fixed && !m_grey;
}

// Colours no window needs any more give their cells back; a fixed or grey
// map has no cells to spare, so its colours are all kept.
PaletteScreen::Change PaletteScreen::FreeUnwanted(std::vector<QRgb> const& wanted)
{
    if (m_fixed || m_grey)
        return Change::None;
    std::unordered_set<QRgb> const wantedSet(wanted.begin(), wanted.end());
    std::vector<Cell> unwanted;
    std::vector<Cell> kept;
    for (auto const& cell : m_cells)
        (wantedSet.contains(cell.wanted) ? kept : unwanted).push_back(cell);
    if (unwanted.empty())
        return Change::None;
    FreeCells(unwanted);
    m_cells = std::move(kept);
    return Change::Reassigned;
}

// Asks the map for each wanted colour it does not hold yet, in order; gives
// the position in wanted of the first colour it refused, or wanted's size.
std::size_t PaletteScreen::AllocateMissing(std::vector<QRgb> const& wanted)
{
    std::unordered_set<QRgb> held;
    for (auto const& cell : m_cells)
        held.insert(cell.wanted);
    std::vector<std::pair<std::size_t, xcb_alloc_color_cookie_t>> asked;
    for (std::size_t index = 0; index < wanted.size(); ++index) {
        QRgb const colour = wanted[index];
        if (!held.contains(colour))
            asked.emplace_back(index, xcb_alloc_color(m_connection, m_colourMap, ToX(qRed(colour)), ToX(qGreen(colour)), ToX(qBlue(colour))));
    }
    std::size_t refusedFrom = wanted.size();
    for (auto const& [index, cookie] : asked) {
        Reply<xcb_alloc_color_reply_t> const reply(xcb_alloc_color_reply(m_connection, cookie, nullptr));
        if (!reply) {
            refusedFrom = std::min(refusedFrom, index);
            continue;
        }
        m_cells.push_back({ wanted[index], FromX(reply->red, reply->green, reply->blue), reply->pixel });
    }
    return refusedFrom;
}

void PaletteScreen::FreeCells(std::vector<Cell> const& cells)
{
    if (m_fixed || cells.empty())
        return;
    std::vector<std::uint32_t> pixels;
    pixels.reserve(cells.size());
    for (auto const& cell : cells)
        pixels.push_back(cell.pixel);
    xcb_free_colors(m_connection, m_colourMap, 0, static_cast<std::uint32_t>(pixels.size()), pixels.data());
}

// The shared map is full: the program's windows move to a map of their own.
void PaletteScreen::MoveToOwnColourMap()
{
    FreeCells(m_cells);
    m_cells.clear();
    m_colourMap = xcb_generate_id(m_connection);
    xcb_create_colormap(m_connection, XCB_COLORMAP_ALLOC_NONE, m_colourMap, m_screen->root, m_screen->root_visual);
    m_ownColourMap = true;
    m_capacity = MapSize;
    for (auto const& [window, shown] : m_windows)
        xcb_change_window_attributes(m_connection, window, XCB_CW_COLORMAP, &m_colourMap);
}

void PaletteScreen::UpdateLookup()
{
    std::vector<PaletteMap::Entry> entries;
    entries.reserve(m_cells.size());
    for (auto const& cell : m_cells)
        entries.push_back({ cell.shown, static_cast<std::uint8_t>(cell.pixel) });
    m_nearest = PaletteMap(entries);
    for (auto const& cell : m_cells)
        m_nearest.Assign(cell.wanted, static_cast<std::uint8_t>(cell.pixel));
}

void PaletteScreen::PutPixels(std::uint32_t window, QImage const& picture)
{
    int const bytesPerLine = (picture.width() + m_scanlinePadBytes - 1) / m_scanlinePadBytes * m_scanlinePadBytes;
    PutRows(window, m_nearest.Map(picture, bytesPerLine), picture.width(), picture.height(), bytesPerLine);
}

void PaletteScreen::PutRows(std::uint32_t window, std::vector<std::uint8_t> const& pixels, int width, int height, int bytesPerLine)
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
