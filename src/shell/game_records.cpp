// The game's records and the bundle that hands the screens their part of them.
#include "shell/game_records.h"

#include "city/city_generator.h"
#include "platform/services.h"
#include "shell/program_clock.h"

Game::Game()
    : ui{program.screen,
         program.font,
         program.art,
         program.keys,
         program.sound,
         program.fps,
         program.clock,
         program.tape,
         drive.session.frameCounter,
         program.system} {
    career.cityBuilder = generateCity;
}

Game::~Game() {
    // The platform's services must not draw with records that are gone.
    setFatalErrorHandler(nullptr, nullptr);
    setProgressHandler(nullptr, nullptr);
}

std::unique_ptr<Game> makeGame() { return std::make_unique<Game>(); }
