// The real window, brought up by the same steps as the program's main, timed
// and weighed at its first finished paint; or after a winning spin; or
// counted over a spell of idleness.
//
//   bench_form1_window start LAUNCH_TIME   start-up time, peak memory, decodes so far
//   bench_form1_window win LAUNCH_TIME     peak memory once a winning spin has painted the picture
//   bench_form1_window idle LAUNCH_TIME    the events delivered over 5 s of doing nothing
//
// LAUNCH_TIME is bash's $EPOCHREALTIME at exec.

#include "bench/EventCounter.h"
#include "bench/PaintWatcher.h"
#include "bench/ProcessFigures.h"
#include "game/TSpinGame.h"
#include "platform/TApplication.h"
#include "platform/TJPEGImage.h"
#include "tests/game/FakeClock.h"
#include "tests/support/KnownSeeds.h"
#include "ui/Unit1.h"

#include <QTimer>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>

namespace {

using namespace seven;
using namespace seven::bench;

constexpr int SettleMilliseconds = 1000;
constexpr int IdleMilliseconds = 5000;

int DecodeCountOf(TForm1 const& form)
{
    auto const* picture = dynamic_cast<TJPEGImage const*>(form.Image1->Picture().Graphic());
    return picture ? picture->DecodeCount() : -1;
}

// The start-up comes in three phases: the application object, the window
// read from its description, and the event loop up to the first paint.
void RunStartUp(TForm1& form, std::string_view launched, long long applicationMade)
{
    long long const formMade = ProcessFigures::MicrosecondsSince(launched);
    PaintWatcher window(form.ClientArea(), [&] {
        long long const startUp = ProcessFigures::MicrosecondsSince(launched);
        std::printf("startup_us=%lld cpu_us=%lld application_us=%lld form_us=%lld %s program_file_kb=%ld decodes=%d\n",
            startUp, ProcessFigures::CpuMicroseconds(), applicationMade, formMade, ProcessFigures::MemoryFields().c_str(),
            ProcessFigures::ProgramFileResidentKilobytes(), DecodeCountOf(form));
        Application->Terminate();
    });
    Application->Run();
}

void RunWinningSpin(TForm1& form)
{
    auto clock = std::make_unique<test::FakeClock>();
    clock->counter = test::KnownSeeds::Winning;
    form.Keep(std::make_unique<TSpinGame>(std::move(clock)));
    auto clicked = std::chrono::steady_clock::now();
    PaintWatcher picture(*form.Image1, [&] {
        auto const shown = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - clicked);
        std::printf("%s win_program_file_kb=%ld click_to_picture_us=%lld decodes=%d\n",
            ProcessFigures::MemoryFields("win_").c_str(), ProcessFigures::ProgramFileResidentKilobytes(),
            static_cast<long long>(shown.count()), DecodeCountOf(form));
        Application->Terminate();
    });
    PaintWatcher window(form.ClientArea(), [&] {
        clicked = std::chrono::steady_clock::now();
        form.Button1->Click();
    });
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
        Application->Terminate();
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
