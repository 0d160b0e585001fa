// Writes the prize picture: a rendered lake landscape as a camera-style JPEG with
// an Exif thumbnail, followed by a separate 640 x 480 preview stream.

#include "ExifBlock.h"
#include "FilmLook.h"
#include "JpegEncoder.h"
#include "LakeLandscape.h"
#include "RgbImage.h"
#include "SceneRenderer.h"

#include <cstdint>
#include <exception>
#include <fstream>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace seven {

namespace {

constexpr std::uint64_t SceneSeed = 0x5EBE11u;
constexpr int PhotoWidth = 2592;
constexpr int PhotoHeight = 1944;
constexpr int ThumbnailWidth = 160;
constexpr int ThumbnailHeight = 120;
constexpr int PreviewWidth = 640;
constexpr int PreviewHeight = 480;
constexpr int SamplesPerAxis = 2;
constexpr double Exposure = 1.0;
constexpr double GrainStrength = 0.016;
// The grain and these qualities set the file's size: about 2.5 MB, like a
// camera's finest setting at five megapixels.
constexpr int PhotoQuality = 97;
constexpr int ThumbnailQuality = 92;
constexpr int PreviewQuality = 85;

struct PrizeStreams {
    std::vector<std::uint8_t> photo;
    std::vector<std::uint8_t> preview;
};

RgbImage DevelopPhoto()
{
    LakeLandscape const scene(SceneSeed);
    FilmLook const film(Exposure, GrainStrength, SceneSeed + 7);
    return SceneRenderer(scene, film, SamplesPerAxis).Render(PhotoWidth, PhotoHeight);
}

ExifDescription Description()
{
    return {
        .make = "Lucky Seven",
        .model = "Prize Camera 7",
        .software = "make_prize 1.0",
        .dateTime = "2007:07:07 19:07:07",
        .pixelWidth = PhotoWidth,
        .pixelHeight = PhotoHeight,
    };
}

PrizeStreams EncodeStreams(RgbImage const& photo)
{
    auto const thumbnail = JpegEncoder::Encode(photo.Shrunk(ThumbnailWidth, ThumbnailHeight), { .quality = ThumbnailQuality });
    auto const exif = ExifBlock::Build(Description(), thumbnail);
    return {
        JpegEncoder::Encode(photo, { .quality = PhotoQuality, .app1 = exif }),
        JpegEncoder::Encode(photo.Shrunk(PreviewWidth, PreviewHeight), { .quality = PreviewQuality }),
    };
}

void WriteFile(std::string const& path, PrizeStreams const& streams)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (auto const* stream : { &streams.photo, &streams.preview })
        out.write(reinterpret_cast<char const*>(stream->data()), static_cast<std::streamsize>(stream->size()));
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_prize OUTPUT.jpg\n";
        return 2;
    }
    try {
        auto const streams = seven::EncodeStreams(seven::DevelopPhoto());
        seven::WriteFile(argv[1], streams);
        std::cout << argv[1] << ": photo " << streams.photo.size() << " bytes, preview "
                  << streams.preview.size() << " bytes, total "
                  << streams.photo.size() + streams.preview.size() << " bytes\n";
    } catch (std::exception const& error) {
        std::cerr << "make_prize: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
