#pragma once

#include "game/TSpinGame.h"

#include <functional>
#include <memory>

namespace seven {

class TForm1;

// The game each lucky-seven window plays: made at the window's first spin or
// hide, by one factory, and freed with the window.
class Form1Game {
public:
    using Factory = std::function<std::unique_ptr<TSpinGame>()>;

    // The window's game, made now if it has none yet.
    static TSpinGame& Of(TForm1& form);

    // Makes the games of the windows that have none yet with factory, or, when
    // it is empty, on the system clock; returns the factory it replaces, as
    // qInstallMessageHandler returns the handler it replaces.
    static Factory InstallFactory(Factory factory);
};

}
