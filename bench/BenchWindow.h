#pragma once

#include "tests/support/FakeClockGames.h"
#include "ui/Unit1.h"

namespace seven {
class TJPEGImage;
}

namespace seven::bench {

// The real window, made by the application object from its real description
// and shown, with a game whose clock the benchmark sets.
class BenchWindow {
public:
    BenchWindow();

    TForm1& Form() { return m_form; }
    test::FakeClock& Clock() { return m_games.clock; }
    TJPEGImage const* Picture() const;

    // Spins from a winning seed unless the picture is up, then waits, a
    // bounded time, until it has been painted; false if it never was.
    bool ShowPicture();

private:
    test::FakeClockGames m_games;
    TForm1& m_form;
};

}
