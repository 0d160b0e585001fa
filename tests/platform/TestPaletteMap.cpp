// The mapping from 32-bit colour to the pixel values of a screen of 256
// colours: the pixel the screen gave for a colour asked of it, else the
// nearest colour it gave, by numbers written down here.

#include "platform/palette/PaletteMap.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace seven;
using seven::test::RowName;

namespace {

// Colours as a screen might report them, with pixel values out of order.
std::vector<PaletteMap::Entry> const Screen {
    { qRgb(0, 0, 0), 3 },
    { qRgb(255, 0, 0), 40 },
    { qRgb(255, 255, 0), 200 },
    { qRgb(153, 204, 255), 77 },
    { qRgb(255, 255, 255), 9 },
};

struct ColourCase {
    char const* name;
    QRgb colour;
    std::uint8_t pixel;
};

void PrintTo(ColourCase const& colour, std::ostream* out)
{
    *out << colour.name;
}

class NearestColour : public testing::TestWithParam<ColourCase> { };

TEST_P(NearestColour, GivesThePixelOfTheNearestScreenColour)
{
    EXPECT_EQ(PaletteMap(Screen).PixelOf(GetParam().colour), GetParam().pixel);
}

INSTANTIATE_TEST_SUITE_P(Colours, NearestColour,
    testing::Values(ColourCase { "Black", qRgb(0, 0, 0), 3 }, ColourCase { "Red", qRgb(255, 0, 0), 40 },
        ColourCase { "Yellow", qRgb(255, 255, 0), 200 }, ColourCase { "White", qRgb(255, 255, 255), 9 },
        ColourCase { "WindowColour", qRgb(0xA6, 0xCA, 0xF0), 77 }, ColourCase { "DarkRed", qRgb(180, 20, 10), 40 },
        ColourCase { "NearBlack", qRgb(40, 30, 50), 3 }, ColourCase { "Cream", qRgb(0xFF, 0xFF, 0xE1), 9 },
        ColourCase { "Olive", qRgb(200, 210, 30), 200 }),
    RowName());

TEST(PaletteMap, TellsApartColoursOneLevelApart)
{
    // A picture's palette holds neighbours this close; each keeps its own index.
    std::vector<PaletteMap::Entry> const close { { qRgb(100, 100, 100), 1 }, { qRgb(101, 100, 100), 2 }, { qRgb(100, 101, 100), 3 },
        { qRgb(100, 100, 101), 4 } };
    PaletteMap const map(close);
    EXPECT_EQ(map.PixelOf(qRgb(100, 100, 100)), 1);
    EXPECT_EQ(map.PixelOf(qRgb(101, 100, 100)), 2);
    EXPECT_EQ(map.PixelOf(qRgb(100, 101, 100)), 3);
    EXPECT_EQ(map.PixelOf(qRgb(100, 100, 101)), 4);
}

TEST(PaletteMap, AColourTheScreenWasAskedForTakesThePixelItGave)
{
    // A grey screen shows red as the grey of its brightness, 76, not as
    // the grey nearest in red, green and blue (85 here).
    std::vector<PaletteMap::Entry> const greys { { qRgb(76, 76, 76), 10 }, { qRgb(85, 85, 85), 11 }, { qRgb(196, 196, 196), 12 } };
    PaletteMap map(greys);
    EXPECT_EQ(map.PixelOf(qRgb(255, 0, 0)), 11);
    map.Assign(qRgb(255, 0, 0), 10);
    map.Assign(qRgb(0xA6, 0xCA, 0xF0), 12);
    EXPECT_EQ(map.PixelOf(qRgb(255, 0, 0)), 10);
    EXPECT_EQ(map.PixelOf(qRgb(0xA6, 0xCA, 0xF0)), 12);
    EXPECT_EQ(map.PixelOf(qRgb(250, 5, 5)), 11) << "a colour not asked for still goes to the nearest";
}

TEST(PaletteMap, WithNoScreenColoursGivesPixelZero)
{
    EXPECT_EQ(PaletteMap({}).PixelOf(qRgb(255, 0, 0)), 0);
}

TEST(PaletteMap, MapsRowsPaddedToTheGivenLength)
{
    QImage image(3, 2, QImage::Format_ARGB32_Premultiplied);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(255, 255, 0));
    image.setPixel(2, 0, qRgb(0, 0, 0));
    image.setPixel(0, 1, qRgb(255, 255, 255));
    image.setPixel(1, 1, qRgb(0xA6, 0xCA, 0xF0));
    image.setPixel(2, 1, qRgb(250, 5, 5));

    auto const pixels = PaletteMap(Screen).Map(image, 4);

    std::vector<std::uint8_t> const expected { 40, 200, 3, 0, 9, 77, 40, 0 };
    EXPECT_EQ(pixels, expected);
}

// Moves a channel a few levels from a screen colour's, inwards from 0 and 255.
int Near(int channel, int step)
{
    return channel == 255 ? channel - step : channel + step;
}

TEST(PaletteMap, MapsAPictureOfHundredsOfColoursEachToItsNearest)
{
    // 625 colours, 125 round each screen colour, up to 4 levels from it a
    // channel and far from every other, each pixel beside pixels of other
    // screen colours: a pixel given the value found for another colour shows.
    QImage image(125, 5, QImage::Format_RGB32);
    std::vector<std::uint8_t> expected;
    for (int i = 0; i < 625; ++i) {
        auto const& entry = Screen[static_cast<std::size_t>(i % 5)];
        int const variant = i / 5;
        image.setPixel(i % 125, i / 125,
            qRgb(Near(qRed(entry.colour), variant % 5), Near(qGreen(entry.colour), variant / 5 % 5), Near(qBlue(entry.colour), variant / 25)));
        expected.push_back(entry.pixel);
    }

    EXPECT_EQ(PaletteMap(Screen).Map(image, 125), expected);
}

}
