#include "bench/WindowBenchmarks.h"

#include "bench/BenchWindow.h"
#include "bench/PaintWatcher.h"
#include "bench/RatioReporter.h"
#include "platform/pictures/TJPEGImage.h"
#include "tests/support/JpegDecodeCount.h"

#include <QImage>

#include <cstring>

namespace seven::bench {

namespace {

constexpr double RepaintLimitSeconds = 1e-3;
constexpr double SpinLimitSeconds = 20e-6;
QSize const PictureBox(441, 321);

void CopyPixels(benchmark::State& state)
{
    QImage const source(PictureBox, QImage::Format_RGB32);
    QImage target(PictureBox, QImage::Format_RGB32);
    for (auto _ : state) {
        std::memcpy(target.bits(), source.constBits(), static_cast<std::size_t>(source.sizeInBytes()));
        benchmark::ClobberMemory();
    }
}

void RepaintPicture(benchmark::State& state, BenchWindow& window)
{
    if (!window.ShowPicture()) {
        state.SkipWithError("the picture was never painted");
        return;
    }
    auto& image = *window.Form().Image1;
    PaintWatcher paints(image);
    test::JpegDecodeCount const decodes;
    for (auto _ : state)
        image.repaint();
    // Each repaint must paint the box, from the one decode and the one scaled copy.
    state.counters["paints_per_repaint"] = static_cast<double>(paints.Paints()) / static_cast<double>(state.iterations());
    state.counters["decodes_again"] = decodes.Decodes();
    if (decodes.Decodes() != 0)
        state.SkipWithError("a repaint decoded the picture again");
}

void Spin(benchmark::State& state, BenchWindow& window)
{
    auto& clock = window.Clock();
    std::uint64_t seed = 0;
    for (auto _ : state) {
        // A new seed each time draws new digits, as the real clock would.
        clock.counter = ++seed;
        window.Form().Button1->Click();
    }
}

}

void RegisterWindowBenchmarks(RatioReporter& reporter, BenchWindow& window)
{
    benchmark::RegisterBenchmark("Repaint/Copy441x321Pixels", CopyPixels)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Repaint/Image1", RepaintPicture, std::ref(window))->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Spin/Button1Click", Spin, std::ref(window))->Unit(benchmark::kMicrosecond);

    // The repaint's target is its limit; the ratio shows how far it is from a bare copy.
    reporter.AddComparison("Repaint/Image1", "Repaint/Copy441x321Pixels");
    reporter.AddLimit("Repaint/Image1", RepaintLimitSeconds);
    reporter.AddLimit("Spin/Button1Click", SpinLimitSeconds);
}

}
