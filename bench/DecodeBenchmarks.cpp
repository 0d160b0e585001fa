#include "bench/DecodeBenchmarks.h"

#include "bench/PlainJpegLoop.h"
#include "bench/RatioReporter.h"
#include "platform/jpeg/JpegDecoder.h"
#include "platform/palette/ScreenColours.h"
#include "platform/pictures/PictureFrame.h"
#include "platform/pictures/TJPEGImage.h"

#include <QImage>
#include <QPainter>

namespace seven::bench {

namespace {

constexpr double DecodeMaxRatio = 1.05;
constexpr int ColourScreenBits = 24;
QSize const PictureBox(441, 321);

void PlainLoop(benchmark::State& state, TByteRun const& jpeg)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainJpegLoop::Decode(jpeg.Bytes()));
}

void DecoderAlone(benchmark::State& state, TByteRun const& jpeg)
{
    for (auto _ : state) {
        JpegRaster raster;
        JpegDecoder::Decode(jpeg.Bytes(), raster);
        benchmark::DoNotOptimize(raster.Pixels().data());
    }
}

// What the window's first paint of the picture costs: the header read at
// load, the decode, and the one scaled copy for the box.
void FirstDraw(benchmark::State& state, TByteRun const& pictureData)
{
    ScreenColours screen(ColourScreenBits);
    for (auto _ : state) {
        TJPEGImage picture(screen);
        picture.ReadData(pictureData);
        QImage target(PictureBox, QImage::Format_RGB32);
        QPainter painter(&target);
        picture.Draw(painter, QRect(QPoint(0, 0), PictureBox));
        benchmark::DoNotOptimize(target.constBits());
    }
}

}

void RegisterDecodeBenchmarks(RatioReporter& reporter, TByteRun const& storedPicture)
{
    auto const className = PictureFrame::ReadClassName(storedPicture.Bytes());
    TByteRun const pictureData = storedPicture.Slice(PictureFrame::GraphicOffset(className), storedPicture.Size());
    TByteRun const jpeg = pictureData.Slice(PictureFrame::CountSize, PictureFrame::ReadCount(pictureData.Bytes()));

    benchmark::RegisterBenchmark("Decode/PlainLibjpegLoop", PlainLoop, jpeg)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Decode/JpegDecoder", DecoderAlone, jpeg)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Decode/TJPEGImageFirstDraw", FirstDraw, pictureData)->Unit(benchmark::kMillisecond);

    reporter.AddComparison("Decode/JpegDecoder", "Decode/PlainLibjpegLoop", DecodeMaxRatio);
    reporter.AddComparison("Decode/TJPEGImageFirstDraw", "Decode/PlainLibjpegLoop", DecodeMaxRatio);
}

}
