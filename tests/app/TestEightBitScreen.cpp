// Run by eight_bit_screen.sh on an X server of 8 bits a pixel, with
// QT_QPA_PLATFORM=xcb: the JPEG kind, registered at start-up as the program
// registers it, reads the screen's depth and decodes to a palette.

#include "platform/TApplication.h"
#include "platform/TJPEGImage.h"
#include "platform/TPicture.h"
#include "tests/support/JpegFixtures.h"
#include "tests/support/PictureFixtures.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

using namespace seven;
using seven::test::JpegFixtures;

namespace {

TEST(EightBitScreen, QtSeesAnXScreenOf8Bits)
{
    EXPECT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(QGuiApplication::primaryScreen()->depth(), 8);
}

TEST(EightBitScreen, APictureReadAfterStartUpIsDecodedTo236ColoursAtMost)
{
    auto const jpeg = JpegFixtures::Encode(JpegFixtures::Gradient(300, 200), {});
    TPicture picture;
    picture.ReadData(seven::test::FramedPicture(jpeg), &Application->PictureFormats());
    auto* image = dynamic_cast<TJPEGImage*>(picture.Graphic());
    ASSERT_NE(image, nullptr);

    QImage canvas(441, 321, QImage::Format_RGB32);
    QPainter painter(&canvas);
    image->Draw(painter, canvas.rect());

    ASSERT_NE(image->Raster(), nullptr);
    EXPECT_EQ(image->Raster()->Format(), JpegRaster::PixelFormat::Indexed8);
    EXPECT_GT(image->Raster()->Palette().size(), 100u) << "a gradient needs many colours";
    EXPECT_LE(image->Raster()->Palette().size(), 236u);
}

}
