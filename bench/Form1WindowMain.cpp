// The real window, brought up by the same steps as the program's main, timed
// and weighed at its first finished paint; or after a winning spin; or
// counted over a spell of idleness.
//
//   bench_form1_window start LAUNCH_TIME   start-up time, peak memory, decodes so far
//   bench_form1_window win LAUNCH_TIME     the click of a winning spin to the end of the picture's
//                                          first paint, peak memory then, and the plain decode of
//                                          the same picture in the same process, its anchor
//   bench_form1_window idle LAUNCH_TIME    the events delivered over 5 s of doing nothing
//
// LAUNCH_TIME is bash's $EPOCHREALTIME at exec.

#include "bench/EventCounter.h"
#include "bench/PaintWatcher.h"
#include "bench/PlainJpegLoop.h"
#include "bench/ProcessFigures.h"
#include "game/TSpinGame.h"
#include "platform/application/TApplication.h"
#include "platform/pictures/TJPEGImage.h"
#include "tests/support/FakeClock.h"
#include "tests/support/JpegDecodeCount.h"
#include "tests/support/KnownSeeds.h"
#include "ui/Form1Game.h"
#include "ui/Unit1.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace seven;
using namespace seven::bench;

constexpr int SettleMilliseconds = 1000;
constexpr int IdleMilliseconds = 5000;
constexpr int PlainDecodes = 5;
// A hand takes longer than this from the window's appearing to the click. A
// click at once would find the X server still busy with the first frame:
// showing the picture asks the server where the pointer is, and that answer
// would wait behind the frame.
constexpr int ClickAfterMilliseconds = 300;

long long MicrosecondsFrom(std::chrono::steady_clock::time_point began)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began).count();
}

// The pictures decoded since the program started.
test::JpegDecodeCount const Decodes;

// The start-up comes in three phases: the application object, the window
// read from its description, and the event loop up to the first paint.
void RunStartUp(TForm1& form, std::string_view launched, long long applicationMade)
{
    long long const formMade = ProcessFigures::MicrosecondsSince(launched);
    PaintWatcher window(form.ClientArea(), [&] {
        // Taken one after the other, in this order: arguments of one call
        // are evaluated in any order, and reading smaps costs milliseconds.
        long long const startUp = ProcessFigures::MicrosecondsSince(launched);
        long long const cpu = ProcessFigures::CpuMicroseconds();
        std::string const memory = ProcessFigures::MemoryFields();
        long const programFile = ProcessFigures::ProgramFileResidentKilobytes();
        std::printf("startup_us=%lld cpu_us=%lld application_us=%lld form_us=%lld %s program_file_kb=%ld decodes=%d\n",
            startUp, cpu, applicationMade, formMade, memory.c_str(), programFile, Decodes.Decodes());
        QCoreApplication::quit();
    });
    Application->Run();
}

// The anchor of the first win, timed in the same process right after it, so
// that a busy spell of the machine falls on both: the plain libjpeg loop on
// the same bytes, five times over. The first decode writes into fresh pages,
// as the window's own decode does; from the third on, the heap hands back
// the buffer the decode before freed, and their median is the decode alone,
// as the in-process benchmark measures it.
std::string TimePlainDecodes(TForm1 const& form)
{
    auto const* picture = dynamic_cast<TJPEGImage const*>(form.Image1->Picture().Graphic());
    if (!picture)
        return "plain_first_us=-1 plain_us=-1 plain_cpu_us=-1";
    std::vector<long long> wall;
    std::vector<long long> cpu;
    for (int i = 0; i < PlainDecodes; ++i) {
        long long const cpuBefore = ProcessFigures::CpuMicroseconds();
        auto const began = std::chrono::steady_clock::now();
        PlainJpegLoop::Decode(picture->Bytes().Bytes());
        wall.push_back(MicrosecondsFrom(began));
        cpu.push_back(ProcessFigures::CpuMicroseconds() - cpuBefore);
    }
    auto const medianOfWarm = [](std::vector<long long> times) {
        std::vector<long long> warm(times.begin() + 2, times.end());
        std::ranges::sort(warm);
        return warm[warm.size() / 2];
    };
    return "plain_first_us=" + std::to_string(wall.front()) + " plain_us=" + std::to_string(medianOfWarm(wall))
        + " plain_cpu_us=" + std::to_string(medianOfWarm(cpu));
}

void RunWinningSpin(TForm1& form)
{
    Form1Game::InstallFactory([] {
        auto clock = std::make_unique<test::FakeClock>();
        clock->counter = test::KnownSeeds::Winning;
        return std::make_unique<TSpinGame>(std::move(clock));
    });
    auto clicked = std::chrono::steady_clock::now();
    long long cpuAtClick = 0;
    long faultsAtClick = 0;
    PaintWatcher picture(*form.Image1, [&] {
        long long const shown = MicrosecondsFrom(clicked);
        long long const cpu = ProcessFigures::CpuMicroseconds() - cpuAtClick;
        long const faults = ProcessFigures::MinorPageFaults() - faultsAtClick;
        std::string const memory = ProcessFigures::MemoryFields("win_");
        long const programFile = ProcessFigures::ProgramFileResidentKilobytes();
        int const decodes = Decodes.Decodes();
        std::printf("%s win_program_file_kb=%ld click_to_picture_us=%lld click_cpu_us=%lld click_minor_faults=%ld "
                    "decodes=%d %s\n",
            memory.c_str(), programFile, shown, cpu, faults, decodes, TimePlainDecodes(form).c_str());
        QCoreApplication::quit();
    });
    QTimer click;
    click.setSingleShot(true);
    QObject::connect(&click, &QTimer::timeout, [&] {
        cpuAtClick = ProcessFigures::CpuMicroseconds();
        faultsAtClick = ProcessFigures::MinorPageFaults();
        clicked = std::chrono::steady_clock::now();
        form.Button1->Click();
    });
    PaintWatcher window(form.ClientArea(), [&] { click.start(ClickAfterMilliseconds); });
    Application->Run();
}

std::string TypesOf(EventCounter const& counter)
{
    std::ostringstream types;
    for (auto const& [type, count] : counter.ByType())
        types << (types.tellp() > 0 ? "," : "") << type << ':' << count;
    return types.tellp() > 0 ? types.str() : "none";
}

void RunIdle(TForm1& form)
{
    QTimer settle;
    QTimer finish;
    settle.setSingleShot(true);
    finish.setSingleShot(true);
    std::unique_ptr<EventCounter> counter;
    QObject::connect(&settle, &QTimer::timeout, [&] {
        counter = std::make_unique<EventCounter>(std::set<QObject const*> { &settle, &finish });
        finish.start(IdleMilliseconds);
    });
    QObject::connect(&finish, &QTimer::timeout, [&] {
        std::printf("idle_ms=%d idle_events=%d idle_timer_events=%d event_types=%s\n", IdleMilliseconds, counter->Total(),
            counter->Count(QEvent::Timer), TypesOf(*counter).c_str());
        counter.reset();
        QCoreApplication::quit();
    });
    PaintWatcher window(form.ClientArea(), [&] { settle.start(SettleMilliseconds); });
    Application->Run();
}

}

int main(int argc, char** argv)
{
    std::string const mode = argc == 3 ? argv[1] : "";
    if (mode != "start" && mode != "win" && mode != "idle") {
        std::fprintf(stderr, "usage: bench_form1_window start|win|idle LAUNCH_TIME\n");
        return 2;
    }
    std::string_view const launched = argv[2];
    // The steps of the program's main; each probe ends the event loop once it has its figure.
    return TApplication::Execute(argc, argv, [&] {
        long long const applicationMade = ProcessFigures::MicrosecondsSince(launched);
        Application->Initialize();
        auto& form = Application->CreateForm<TForm1>();
        if (mode == "start")
            RunStartUp(form, launched, applicationMade);
        else if (mode == "win")
            RunWinningSpin(form);
        else
            RunIdle(form);
    });
}
