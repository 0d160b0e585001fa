// The in-process benchmarks: decoding the prize picture, repainting it, and
// one spin, each beside its anchor in the same run. On Qt's offscreen
// platform unless told otherwise; every Google Benchmark flag applies.

#include "bench/BenchWindow.h"
#include "bench/DecodeBenchmarks.h"
#include "bench/RatioReporter.h"
#include "bench/WindowBenchmarks.h"
#include "platform/application/TApplication.h"
#include "platform/forms/TResources.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

// Repetitions interleaved at random, so that a slow spell of the machine
// falls on figure and anchor alike; flags given on the command line win.
std::vector<std::string> DefaultFlags()
{
    return {
        "--benchmark_repetitions=20",
        "--benchmark_min_time=0.2",
        "--benchmark_enable_random_interleaving=true",
        "--benchmark_display_aggregates_only=true",
    };
}

std::vector<char*> Arguments(int argc, char** argv, std::vector<std::string>& defaultFlags)
{
    std::vector<char*> arguments { argv[0] };
    for (auto& flag : defaultFlags)
        arguments.push_back(flag.data());
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    arguments.push_back(nullptr);
    return arguments;
}

}

int main(int argc, char** argv)
{
    using namespace seven;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto defaultFlags = DefaultFlags();
    auto arguments = Arguments(argc, argv, defaultFlags);
    int count = static_cast<int>(arguments.size()) - 1;
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 2;

    TApplication application(count, arguments.data());
    auto const storedPicture = TResources::Find("prize.picture");
    if (!storedPicture) {
        std::cerr << "the prize picture is not among the resources\n";
        return 1;
    }

    bench::RatioReporter reporter;
    bench::RegisterDecodeBenchmarks(reporter, *storedPicture);
    bench::BenchWindow window;
    bench::RegisterWindowBenchmarks(reporter, window);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary(std::cout);
    benchmark::Shutdown();
    return 0;
}
