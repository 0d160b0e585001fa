// The fuzz targets' checks on their seed corpora and on the inputs that broke
// the program before it was mended, run as a normal test, so that every build
// (and the sanitizer build above all) goes over them again.

#include "platform/application/TApplication.h"
#include "platform/jpeg/JpegDecoder.h"
#include "platform/jpeg/JpegError.h"
#include "platform/jpeg/JpegRaster.h"
#include "platform/pictures/TJPEGImage.h"
#include "tests/fuzz/DescriptionProbe.h"
#include "tests/fuzz/PictureProbe.h"
#include "tests/support/Form1Description.h"
#include "tests/support/JpegDecodeCount.h"
#include "tests/support/JpegFixtures.h"
#include "tests/support/JpegStreamEdits.h"
#include "tests/support/MessageBoxes.h"
#include "tests/support/PictureFixtures.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RowName.h"
#include "ui/Unit1.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>

#include <jerror.h>
#include <jpeglib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace seven;
using seven::test::DescriptionProbe;
using seven::test::Form1Description;
using seven::test::JpegDecodeCount;
using seven::test::JpegFixtures;
using seven::test::JpegStreamEdits;
using seven::test::MessageBoxes;
using seven::test::PictureProbe;
using seven::test::RowName;

namespace {

std::filesystem::path const Corpus { SEVEN_FUZZ_CORPUS };

std::string FileText(std::filesystem::path const& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), {} };
}

std::set<std::string> FileNames(std::filesystem::path const& folder)
{
    std::set<std::string> names;
    for (auto const& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::span<std::uint8_t const> BytesOf(std::string const& text)
{
    return { reinterpret_cast<std::uint8_t const*>(text.data()), text.size() };
}

// A small baseline JPEG whose frame header claims another size, as a damaged
// stream's would.
std::vector<std::uint8_t> ClaimingSize(int width, int height)
{
    return JpegStreamEdits::ClaimingSize(JpegFixtures::Encode(JpegFixtures::Gradient(16, 16), {}), width, height);
}

// Reads descriptions the way the fuzz target does, catching the failure
// reports that a picture which cannot be decoded leaves for after the paint.
class DescriptionReading : public testing::Test {
protected:
    std::optional<std::string> Read(std::string_view text, DescriptionProbe::Inspection const& inspect = {})
    {
        auto outcome = probe.Read(text, inspect);
        QCoreApplication::processEvents();
        return outcome;
    }

    DescriptionProbe const probe;
    QStringList reports;
    MessageBoxes const boxes { [this](MessageBoxes::Box const& box) { reports.push_back(box.text); } };
    JpegDecodeCount const decodes;
};

struct SeedCase {
    char const* file;
    std::optional<std::string> error;
    // What a paint of the window reports, if anything.
    QStringList reports;
};

TEST_F(DescriptionReading, EverySeedGivesItsKnownOutcome)
{
    std::vector<SeedCase> const seeds {
        { "unit1.dfm", std::nullopt, {} },
        { "inline-picture.dfm", std::nullopt, {} },
        { "scaled.dfm", std::nullopt, {} },
        { "errors.dfm", "Error reading Image1.Picture.Data: Resource prize.jpg not found on line 4", {} },
        { "empty-picture.dfm", std::nullopt, { "JPEG error #42." } },
    };
    std::set<std::string> listed;
    for (auto const& seed : seeds) {
        SCOPED_TRACE(seed.file);
        listed.insert(seed.file);
        reports.clear();
        EXPECT_EQ(Read(FileText(Corpus / "description" / seed.file)), seed.error);
        EXPECT_EQ(reports, seed.reports);
    }
    EXPECT_EQ(FileNames(Corpus / "description"), listed) << "every seed has its outcome here";
}

TEST_F(DescriptionReading, TheSeedOfTheRealWindowIsTheRealDescription)
{
    EXPECT_EQ(FileText(Corpus / "description" / "unit1.dfm"), Form1Description::Text())
        << "the seed is a copy of ui/Unit1.dfm and must follow it";
}

struct DamagedCase {
    char const* name;
    std::vector<Form1Description::Change> changes;
    std::optional<std::string> error;
    // What must hold of the window read, when it is read.
    std::function<void(TForm1&)> check;
    // How many pictures are decoded: the prize picture is hidden unless a row shows it.
    int decodes { 0 };
};

using seven::test::PrintTo;

class DamagedNumbers : public DescriptionReading, public testing::WithParamInterface<DamagedCase> { };

// Each of these once crashed the program or had it do arithmetic the
// language leaves undefined: a division by zero, an int overflowed while
// scaling, sizing or measuring, or a stretched copy of the picture too large
// to allocate.
TEST_P(DamagedNumbers, GiveAnErrorOrAWindowThatDrawsWithoutCrashing)
{
    bool checked = false;
    auto const outcome = Read(Form1Description::Edited(GetParam().changes), [&](TForm1& form) {
        if (GetParam().check)
            GetParam().check(form);
        checked = true;
    });
    EXPECT_EQ(outcome, GetParam().error);
    EXPECT_EQ(checked, !GetParam().error.has_value());
    EXPECT_EQ(decodes.Decodes(), GetParam().decodes);
    EXPECT_TRUE(reports.isEmpty()) << reports.join(QLatin1Char('\n')).toStdString();
}

constexpr int MostFontPixels = 32767;

INSTANTIATE_TEST_SUITE_P(FoundByFuzzing, DamagedNumbers,
    testing::Values(
        DamagedCase { "ZeroDensity", { { "PixelsPerInch = 96", "PixelsPerInch = 0" } },
            "Error reading Form1.PixelsPerInch: Positive value expected", {} },
        DamagedCase { "NegativeDensity", { { "PixelsPerInch = 96", "PixelsPerInch = -96" } },
            "Error reading Form1.PixelsPerInch: Positive value expected", {} },
        DamagedCase { "ZeroTextHeight", { { "TextHeight = 13", "TextHeight = 0" } },
            "Error reading Form1.TextHeight: Positive value expected", {} },
        DamagedCase { "LowestFontHeight", { { "Font.Height = -11", "Font.Height = -2147483648" } }, std::nullopt,
            [](TForm1& form) { EXPECT_EQ(form.Font().Height(), -MostFontPixels); } },
        DamagedCase { "HighestFontHeight", { { "Font.Height = -11", "Font.Height = 2147483647" } }, std::nullopt,
            [](TForm1& form) { EXPECT_EQ(form.Font().Height(), MostFontPixels); } },
        DamagedCase { "HighestFontSize", { { "Font.Height = -11", "Font.Size = 2147483647" } }, std::nullopt,
            [](TForm1& form) { EXPECT_EQ(form.Font().Height(), -MostFontPixels); } },
        DamagedCase { "FontScaledPastInt",
            { { "PixelsPerInch = 96", "PixelsPerInch = 1" }, { "Font.Height = -11", "Font.Height = -2147483647" } },
            std::nullopt, [](TForm1& form) { EXPECT_EQ(form.Font().Height(), -MostFontPixels); } },
        DamagedCase { "LabelAtTheEndOfInt", { { "Left = 408", "Left = 2147483647" } }, std::nullopt,
            [](TForm1& form) { EXPECT_EQ(form.Label1->Left(), QWIDGETSIZE_MAX); } },
        DamagedCase { "WidestLabel", { { "Left = 408\n    Top = 0\n    Width = 100", "Left = 408\n    Top = 0\n    Width = 2147483647" } },
            std::nullopt, [](TForm1& form) { EXPECT_EQ(form.Label1->Width(), QWIDGETSIZE_MAX); } },
        // Qt holds no negative size: the box keeps its left edge and is empty.
        DamagedCase { "NegativeLabelWidth", { { "Left = 408\n    Top = 0\n    Width = 100", "Left = 408\n    Top = 0\n    Width = -100" } },
            std::nullopt,
            [](TForm1& form) { EXPECT_EQ(form.Label1->BoundsRect(), QRect(408, 0, 0, 121)); } },
        DamagedCase { "LowestLabelBox",
            { { "Left = 408\n    Top = 0\n    Width = 100", "Left = -2147483648\n    Top = 0\n    Width = -2147483648" } },
            std::nullopt, [](TForm1& form) { EXPECT_EQ(form.Label1->Left(), -QWIDGETSIZE_MAX); } },
        DamagedCase { "WindowAtTheEndsOfInt",
            { { "Left = 192\n  Top = 114\n  Width = 870\n  Height = 500",
                "Left = 2147483647\n  Top = -2147483648\n  Width = 2147483647\n  Height = -2147483648" } },
            std::nullopt, {} },
        DamagedCase { "LabelScaledPastInt",
            { { "PixelsPerInch = 96", "PixelsPerInch = 1" }, { "Left = 408", "Left = 16777215" } }, std::nullopt,
            [](TForm1& form) { EXPECT_LE(form.Label1->BoundsRect().right(), QWIDGETSIZE_MAX); } },
        DamagedCase { "HugeStretchedPicture",
            { { "Width = 441\n    Height = 321", "Width = 16777215\n    Height = 16777215" },
                { "Visible = False", "Visible = True" } },
            std::nullopt,
            [](TForm1& form) {
                auto const* picture = dynamic_cast<TJPEGImage const*>(form.Image1->Picture().Graphic());
                ASSERT_NE(picture, nullptr);
                EXPECT_NE(picture->Raster(), nullptr) << "the box was painted";
            },
            1 }),
    RowName());

TEST_F(DescriptionReading, PictureClaimingAHugeSizeLoadsAndIsReportedOnceWhenDrawn)
{
    auto const framed = seven::test::FramedPicture(ClaimingSize(65500, 65500));
    std::string const text = Form1Description::Edited({ { "{resource 'prize.picture'}", seven::test::DescriptionData(framed.Bytes()) },
        { "Visible = False", "Visible = True" } });
    int width = 0;
    auto const outcome = Read(text, [&](TForm1& form) {
        width = form.Image1->Picture().Graphic()->Width();
        form.ClientArea().repaint();
    });
    EXPECT_EQ(outcome, std::nullopt) << "loading reads the header alone";
    EXPECT_EQ(width, 65500);
    EXPECT_EQ(reports, QStringList { "JPEG error #" + QString::number(JERR_IMAGE_TOO_BIG) + "." });
}

TEST(PictureDecoding, EverySeedDecodesInBothFormats)
{
    auto const files = FileNames(Corpus / "picture");
    ASSERT_GE(files.size(), 5u);
    for (auto const& file : files) {
        SCOPED_TRACE(file);
        std::string const bytes = FileText(Corpus / "picture" / file);
        EXPECT_EQ(PictureProbe::Decode(BytesOf(bytes), JpegRaster::PixelFormat::Bgr24), std::nullopt);
        EXPECT_EQ(PictureProbe::Decode(BytesOf(bytes), JpegRaster::PixelFormat::Indexed8), std::nullopt);
    }
}

struct ClaimedSizeCase {
    int width;
    int height;
    bool refused;
};

class ClaimedSize : public testing::TestWithParam<ClaimedSizeCase> { };

// A 600-byte stream claiming 65500 x 65500 pixels once had the decoder ask for
// 12.9 GB and then spend minutes filling it.
TEST_P(ClaimedSize, IsRefusedBeyondAHundredMegapixelsBeforeAnythingIsAllocated)
{
    auto const jpeg = ClaimingSize(GetParam().width, GetParam().height);
    JpegHeader const header = JpegDecoder::ReadHeader(jpeg);
    EXPECT_EQ(header.width, GetParam().width);
    EXPECT_EQ(header.height, GetParam().height);

    JpegRaster raster;
    std::optional<int> code;
    try {
        JpegDecoder::Decode(jpeg, raster);
    } catch (JpegError const& error) {
        code = error.Code();
    }
    if (GetParam().refused) {
        EXPECT_EQ(code, JERR_IMAGE_TOO_BIG);
        EXPECT_TRUE(raster.Pixels().empty()) << "nothing is allocated for a refused picture";
    } else {
        EXPECT_EQ(code, std::nullopt) << "a short stream still gives its picture";
        EXPECT_EQ(raster.Width(), GetParam().width);
        EXPECT_EQ(raster.Height(), GetParam().height);
    }
}

INSTANTIATE_TEST_SUITE_P(FoundByFuzzing, ClaimedSize,
    testing::Values(ClaimedSizeCase { 65500, 65500, true }, ClaimedSizeCase { 10001, 10000, true },
        ClaimedSizeCase { 10000, 10001, true }, ClaimedSizeCase { 10000, 10000, false },
        ClaimedSizeCase { 65500, 16, false }),
    [](auto const& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

}
