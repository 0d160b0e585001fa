#include "ui/Form1Game.h"

#include "ui/Unit1.h"

#include <map>
#include <utility>

namespace seven {

namespace {

Form1Game::Factory& InstalledFactory()
{
    static Form1Game::Factory factory;
    return factory;
}

std::map<TForm1 const*, std::unique_ptr<TSpinGame>>& Games()
{
    static std::map<TForm1 const*, std::unique_ptr<TSpinGame>> games;
    return games;
}

std::unique_ptr<TSpinGame> MakeGame()
{
    auto const& factory = InstalledFactory();
    return factory ? factory() : std::make_unique<TSpinGame>();
}

}

TSpinGame& Form1Game::Of(TForm1& form)
{
    auto& games = Games();
    if (auto const found = games.find(&form); found != games.end())
        return *found->second;
    TSpinGame& game = *games.emplace(&form, MakeGame()).first->second;
    QObject::connect(&form, &QObject::destroyed, [window = &form] { Games().erase(window); });
    return game;
}

Form1Game::Factory Form1Game::InstallFactory(Factory factory)
{
    return std::exchange(InstalledFactory(), std::move(factory));
}

}
