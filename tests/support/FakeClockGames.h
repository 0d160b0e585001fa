#pragma once

#include "game/TSpinGame.h"
#include "tests/support/FakeClock.h"
#include "ui/Form1Game.h"

#include <memory>
#include <utility>

namespace seven::test {

// While it lives, the lucky-seven windows' games are made on one clock that
// the test sets, and counted; then the factory before it is put back. The
// games it made must not spin once it is gone.
class FakeClockGames {
public:
    FakeClockGames()
        : m_previous(Form1Game::InstallFactory([this] { return Make(); }))
    {
    }
    ~FakeClockGames() { Form1Game::InstallFactory(std::move(m_previous)); }
    FakeClockGames(FakeClockGames const&) = delete;
    FakeClockGames& operator=(FakeClockGames const&) = delete;

    FakeClock clock;

    int Made() const { return m_made; }
    // The game made last, if any was.
    TSpinGame const* Last() const { return m_last; }

private:
    // The clock a game owns: it reads the one the test sets.
    class Reading final : public TSeedClock {
    public:
        explicit Reading(FakeClock& clock)
            : m_clock(clock)
        {
        }
        std::optional<std::uint64_t> HighResolutionCount() override { return m_clock.HighResolutionCount(); }
        std::uint32_t TickCount() override { return m_clock.TickCount(); }

    private:
        FakeClock& m_clock;
    };

    std::unique_ptr<TSpinGame> Make()
    {
        auto game = std::make_unique<TSpinGame>(std::make_unique<Reading>(clock));
        ++m_made;
        m_last = game.get();
        return game;
    }

    int m_made { 0 };
    TSpinGame const* m_last { nullptr };
    Form1Game::Factory m_previous;
};

}
