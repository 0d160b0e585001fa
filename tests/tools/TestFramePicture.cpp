// The build's picture framer on the pictures a user may hand it: those the
// program shows are framed, and those it would fail on are refused, naming the
// file and the reason, with no output left behind for the build to embed.

#include "tests/support/JpegFixtures.h"
#include "tests/support/JpegKind.h"
#include "tests/support/JpegStreamEdits.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using seven::test::JpegFixtures;
using seven::test::JpegKind;
using seven::test::JpegStreamEdits;
using seven::test::RowName;

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

Bytes Gradient(JpegFixtures::Options const& options = {})
{
    return JpegFixtures::Encode(JpegFixtures::Gradient(64, 48), options);
}

// Where the baseline frame header starts.
std::size_t FrameHeader(Bytes const& bytes)
{
    return JpegStreamEdits::MarkerOffsets(bytes, JpegStreamEdits::BaselineFrame).at(0);
}

// A baseline picture whose frame header has one byte changed: the header is
// the marker, a 16-bit length, the sample precision, the height, the width.
Bytes WithFrameByte(std::size_t offset, std::uint8_t value)
{
    auto bytes = Gradient();
    bytes.at(FrameHeader(bytes) + offset) = value;
    return bytes;
}

Bytes Png()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return { png.begin(), png.end() };
}

Bytes CutBeforeTheFrameHeader()
{
    auto bytes = Gradient();
    bytes.resize(FrameHeader(bytes));
    return bytes;
}

Bytes ClaimingSize(int width, int height)
{
    return JpegStreamEdits::ClaimingSize(Gradient(), width, height);
}

// The header reads, and only the decode finds the damage.
Bytes DamagedLastScan()
{
    return JpegStreamEdits::WithLastScanPastTheBlock(Gradient({ .progressive = true }));
}

struct FramerRun {
    int exitCode;
    std::string output;
};

// Runs the framer on picture, written to a file of its own, into framed.
FramerRun Frame(fs::path const& picture, fs::path const& framed)
{
    std::string const command = "'" FRAME_PICTURE "' '" + picture.string() + "' '" + framed.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot run " FRAME_PICTURE);
    std::string output;
    std::array<char, 256> chunk {};
    while (std::fgets(chunk.data(), chunk.size(), pipe))
        output += chunk.data();
    int const status = pclose(pipe);
    return { WIFEXITED(status) ? WEXITSTATUS(status) : -1, output };
}

class Framer : public testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("frame_picture_test_" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path Write(Bytes const& bytes, std::string const& name = "picture.jpg") const
    {
        fs::path const path = folder / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    fs::path folder;
};

struct RefusalCase {
    char const* name;
    Bytes (*picture)();
    // What follows "cannot be the prize picture: ".
    std::string reason;
};

class FramerRefuses : public Framer, public testing::WithParamInterface<RefusalCase> { };

TEST_P(FramerRefuses, NamingTheFileAndTheReasonAndWritingNothing)
{
    fs::path const picture = Write(GetParam().picture());
    fs::path const framed = folder / "prize.picture";
    FramerRun const run = Frame(picture, framed);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "frame_picture: " + picture.string() + " cannot be the prize picture: " + GetParam().reason + "\n");
    EXPECT_FALSE(fs::exists(framed)) << "a refused picture must leave nothing to embed";
}

// The codes are libjpeg's, as the program would report them.
INSTANTIATE_TEST_SUITE_P(Pictures, FramerRefuses,
    testing::Values(RefusalCase { "PngNamedJpg", &Png, "it is not a JPEG file (JPEG error #53)" },
        RefusalCase { "EmptyFile", [] { return Bytes {}; }, "the file is empty (JPEG error #42)" },
        RefusalCase { "CutHeader", &CutBeforeTheFrameHeader, "it ends inside its header (JPEG error #51)" },
        RefusalCase { "TwelveBit", [] { return WithFrameByte(4, 12); }, "its samples are not 8-bit (JPEG error #15)" },
        RefusalCase { "Lossless", [] { return WithFrameByte(1, 0xC3); },
            "it is lossless or hierarchical JPEG, which the decoder does not read (JPEG error #60)" },
        RefusalCase { "HeightZero", [] { return ClaimingSize(64, 0); }, "its header gives a width or height of 0 (JPEG error #32)" },
        RefusalCase { "Cmyk", [] { return Gradient({ .inks = JpegFixtures::Inks::Cmyk }); },
            "its colours are neither YCbCr, RGB nor grey (CMYK or YCCK, for instance) (JPEG error #27)" },
        RefusalCase { "Ycck", [] { return Gradient({ .inks = JpegFixtures::Inks::Ycck }); },
            "its colours are neither YCbCr, RGB nor grey (CMYK or YCCK, for instance) (JPEG error #27)" },
        RefusalCase { "Over100Megapixels", [] { return ClaimingSize(20000, 5001); }, "it has more than 100 megapixels (JPEG error #41)" },
        // libjpeg reads no side longer than 65500 pixels, however few the pixels in all.
        RefusalCase { "WiderThanLibjpegReads", [] { return ClaimingSize(65535, 1); },
            "it is more than 65500 pixels wide or high, more than libjpeg reads (JPEG error #41)" },
        RefusalCase { "HigherThanLibjpegReads", [] { return ClaimingSize(1, 65535); },
            "it is more than 65500 pixels wide or high, more than libjpeg reads (JPEG error #41)" },
        RefusalCase { "OnePixelWiderThanLibjpegReads", [] { return ClaimingSize(65501, 1); },
            "it is more than 65500 pixels wide or high, more than libjpeg reads (JPEG error #41)" },
        RefusalCase { "DamagedLastScan", &DamagedLastScan, "its data is damaged (JPEG error #16)" }),
    RowName());

struct AcceptedCase {
    std::string name;
    std::function<Bytes()> picture;
};

class FramerAccepts : public Framer, public testing::WithParamInterface<AcceptedCase> { };

TEST_P(FramerAccepts, AndStoresTheClassNameTheCountAndTheBytes)
{
    Bytes const jpeg = GetParam().picture();
    fs::path const framed = folder / "prize.picture";
    FramerRun const run = Frame(Write(jpeg), framed);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "");

    std::ifstream input(framed, std::ios::binary);
    Bytes const stored { std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>() };
    Bytes expected { 10, 'T', 'J', 'P', 'E', 'G', 'I', 'm', 'a', 'g', 'e' };
    for (int shift : { 0, 8, 16, 24 })
        expected.push_back(static_cast<std::uint8_t>(jpeg.size() >> shift));
    expected.insert(expected.end(), jpeg.begin(), jpeg.end());
    EXPECT_EQ(stored, expected);
}

// Every kind of stream the program shows, then damage it shows regardless.
std::vector<AcceptedCase> AcceptedCases()
{
    std::vector<AcceptedCase> cases;
    for (auto const& kind : JpegKind::Rows())
        cases.push_back({ kind.name, [kind] { return kind.Encoded(); } });
    // The program shows a picture whose data ends early, greyed below the cut.
    cases.push_back({ "EndsInsideItsData", [] {
                         auto bytes = Gradient();
                         bytes.resize(bytes.size() * 3 / 4);
                         return bytes;
                     } });
    // libjpeg's largest side, with the data ending long before the picture does.
    cases.push_back({ "AsWideAsLibjpegReads", [] { return ClaimingSize(65500, 1); } });
    cases.push_back({ "AsHighAsLibjpegReads", [] { return ClaimingSize(1, 65500); } });
    cases.push_back({ "DataAfterTheEndMarker", [] {
                         auto bytes = Gradient();
                         auto const second = Gradient({ .grey = true });
                         bytes.insert(bytes.end(), second.begin(), second.end());
                         return bytes;
                     } });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Pictures, FramerAccepts, testing::ValuesIn(AcceptedCases()), RowName());

TEST_F(Framer, SaysWhichFileItCannotRead)
{
    fs::path const missing = folder / "missing.jpg";
    FramerRun const run = Frame(missing, folder / "prize.picture");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "frame_picture: cannot read " + missing.string() + "\n");
}

}
