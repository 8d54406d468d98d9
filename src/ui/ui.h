// Ui: the program's records that every menu, page and waiting loop draws with, reads the keys
// from and sounds through. The shell owns each of them for the whole run and hands them to the
// screens in this one bundle; drawing helpers take only the records they draw with.
#pragma once
#include <cstdint>
#include <functional>
#include "core/demo_tape.h"
#include "core/frame_timer.h"
#include "core/game_clock.h"
#include "core/key_state.h"
#include "core/screen_record.h"
#include "render/game_context.h"
#include "render/game_font.h"
#include "sound/sound_state.h"

// What the system screens keep between calls.
struct SystemScreens {
    // What must be kept when the program ends from the exit screen (a career in progress saves
    // its slot); empty when nothing is in progress. Called once, before the screen changes; when
    // it returns false the exit screen says that it was not kept.
    std::function<bool()> exitKeeper;
    // What a close request must do before the program may end (the garage saves the career
    // first); when it returns false the request is refused and the guard's screen says why.
    std::function<bool()> closeGuard;
    // Ends a demo's playback where the drive has not (the player's Esc, a tape at its end or off
    // the recorded path): tells what was played and ends the program. Empty while none plays.
    std::function<void()> playbackEnds;
    // A close request was refused since the last waitAnyAction.
    bool closeRefused = false;
    // The start-up's text screens have been copied to the terminal.
    bool startupEchoed = false;
    // The clock when the progress bar was last presented, -1 before.
    double progressShown = -1.0;
};

struct Ui {
    Screen& screen;
    GameFont& font;
    GameContext& art;
    KeyState& keys;
    SoundState& sound;
    FpsCounter& fps;
    GameClock& clock;       // the tick, through the demo tape
    DemoTape& tape;         // what a demo records or plays back of the controls
    uint64_t& frameCounter; // the session's: counted by the menus and by the drive clock
    SystemScreens& system;
};

// The back buffer of the bundle's screen.
inline Image& frameOf(Ui& ui) { return *ui.screen.backBuffer; }
