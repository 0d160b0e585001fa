// Run by eight_bit_screen.sh on an X server of 8 bits a pixel, with
// QT_QPA_PLATFORM=xcb: the application reads the screen's depth once as it
// starts; the JPEG kind, registered as the program registers it, decodes to
// a palette by it, draws in that palette and gives it to the application's
// screen colours, which the palette display shows exactly.

#include "platform/application/TApplication.h"
#include "platform/palette/ScreenColours.h"
#include "platform/pictures/TJPEGImage.h"
#include "platform/pictures/TPicture.h"
#include "tests/support/JpegFixtures.h"
#include "tests/support/PictureFixtures.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <algorithm>

using namespace seven;
using seven::test::JpegFixtures;

namespace {

TEST(EightBitScreen, QtSeesAnXScreenOf8Bits)
{
    EXPECT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(QGuiApplication::primaryScreen()->depth(), 8);
    EXPECT_EQ(Application->Colours().BitsPerPixel(), 8);
    EXPECT_TRUE(Application->Colours().HasPalette());
}

TEST(EightBitScreen, APictureReadAfterStartUpIsDecodedTo236ColoursAtMost)
{
    auto const jpeg = JpegFixtures::Encode(JpegFixtures::Gradient(300, 200), {});
    TPicture picture;
    picture.ReadData(seven::test::FramedPicture(jpeg), Application->PictureFormats().Maker());
    auto* image = dynamic_cast<TJPEGImage*>(picture.Graphic());
    ASSERT_NE(image, nullptr);

    QImage canvas(441, 321, QImage::Format_RGB32);
    QPainter painter(&canvas);
    image->Draw(painter, canvas.rect());

    ASSERT_NE(image->Raster(), nullptr);
    EXPECT_EQ(image->Raster()->Format(), JpegRaster::PixelFormat::Indexed8);
    EXPECT_GT(image->Raster()->Palette().size(), 100u) << "a gradient needs many colours";
    EXPECT_LE(image->Raster()->Palette().size(), 236u);

    auto const palette = TJPEGImage::PaletteColours(*image->Raster());
    auto const& screenColours = Application->Colours().PictureColours();
    EXPECT_TRUE(std::ranges::all_of(palette, [&](QRgb colour) { return std::ranges::find(screenColours, colour) != screenColours.end(); }))
        << "the screen is told the picture's colours";
    int outside = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            outside += std::ranges::find(palette, canvas.pixel(x, y)) == palette.end();
    EXPECT_EQ(outside, 0) << "pixels drawn in colours outside the picture's palette";
}

}
