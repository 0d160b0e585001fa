// A reference line beside the start-up and memory anchor: a bare Qt window of
// the program's size, with nothing in it, brought up the same way and timed
// to its first finished paint. It shows what Qt costs before any text is on
// screen; the anchor itself is bench_same_window.
//
//   bench_empty_window LAUNCH_TIME    (LAUNCH_TIME is bash's $EPOCHREALTIME at exec)

#include "bench/PaintWatcher.h"
#include "bench/ProcessFigures.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <string>
#include <string_view>

int main(int argc, char** argv)
{
    using namespace seven::bench;
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_empty_window LAUNCH_TIME\n");
        return 2;
    }
    std::string_view const launched = argv[1];
    QApplication application(argc, argv);
    long long const applicationMade = ProcessFigures::MicrosecondsSince(launched);
    QWidget window;
    window.resize(870, 500);
    long long const formMade = ProcessFigures::MicrosecondsSince(launched);
    PaintWatcher watcher(window, [&] {
        long long const startUp = ProcessFigures::MicrosecondsSince(launched);
        long long const cpu = ProcessFigures::CpuMicroseconds();
        std::string const memory = ProcessFigures::MemoryFields();
        std::printf("startup_us=%lld cpu_us=%lld application_us=%lld form_us=%lld %s\n", startUp, cpu, applicationMade,
            formMade, memory.c_str());
        QApplication::quit();
    });
    window.show();
    return application.exec();
}
