// The options screen: six settings, the key redefinition, the defaults and the way back.
#include "ui/options_screen.h"

#include <array>
#include <cstdio>
#include <string>

#include "platform/graphics.h"
#include "platform/input.h"
#include "render/present.h"
#include "render/screen.h"
#include "core/frame_timer.h"
#include "core/numeric.h"
#include "core/session_state.h"
#include "core/settings.h"
#include "sound/sound_state.h"
#include "ui/controls.h"
#include "ui/menu.h"
#include "ui/menu_sound.h"
#include "ui/options_screen_lines.h"
#include "ui/text.h"

namespace {

// Runs the options page as a loop that polls the controls, draws the nine lines, acts on one
// released key and presents the frame. performLine changes the shared settings and pushes gamma
// and the music switch to where they take effect; saving happens once, on leaving. Lines are
// numbered from 1, and the same numbers link the labels, the selection bar and the cases of
// performLine, so a new line must be added to all of them.
constexpr int32_t lineCount = 9;
constexpr int32_t returnLine = 9;
constexpr const char* optionsNotSaved = "your options could not be saved.";

struct Redefinable {
    int32_t slot;
    std::string_view label;
};
// The prompts follow this order, not the slot numbers. An earlier action gets first pick of the
// keys, since promptForKey asks again when bindKey refuses one.
constexpr std::array<Redefinable, 12> redefinitionOrder{{
    {1, "up-accelerate"},
    {2, "down-brake"},
    {3, "turn left"},
    {4, "turn right"},
    {7, "start engine"},
    {8, "reverse"},
    {10, "handbrake"},
    {9, "wiper"},
    {12, "toggle map"},
    {11, "map zoom"},
    {13, "find home"},
    {14, "smooth movement"},
}};

// Channel 0 holds its own copy of the music switch, so this must follow each change to
// settings.musicOn.
void copyMusicSwitch() { soundState.channels[0].musicOn = settings.musicOn; }

void redefineControls(GameContext& context) {
    // The old bindings go before any prompt, so that their keys can be chosen again. There is no
    // way to cancel: each action must get a key before the options page returns.
    clearBindings();
    bindKey(Select, 28); // Enter and Esc keep their meaning whatever else changes
    bindKey(Exit, 1);
    for (const Redefinable& action : redefinitionOrder) promptForKey(context, action.slot, action.label);
}

// Carries out the command of one line; true when the screen is to be left.
bool performLine(GameContext& context, int32_t line) {
    switch (line) {
    case 1:
        settings.gamma = nextGamma(settings.gamma);
        applyGamma(settings.gamma);
        break;
    case 2: settings.lowDetail = flippedOption(settings.lowDetail); break;
    case 3:
        settings.musicOn = flippedOption(settings.musicOn);
        copyMusicSwitch();
        break;
    case 4: settings.daytime = flippedOption(settings.daytime); break;
    case 5: settings.weather = flippedOption(settings.weather); break;
    case 6: settings.simplifiedControls = flippedOption(settings.simplifiedControls); break;
    case 7: redefineControls(context); break;
    case 8:
        // This rewrites the record only, so the gamma and the music switch have to be passed on
        // again afterwards.
        makeDefaults(settings);
        applyGamma(settings.gamma);
        copyMusicSwitch();
        break;
    default: return true;
    }
    return false;
}

} // namespace

void drawOptionsPage(const Settings& record, int32_t selected) {
    // This also steps the frame counter, which makes the shadow in drawOptionLines flicker from
    // one pass to the next.
    drawScrollingBackdrop();
    std::array<std::string, 9> labels = optionLabels(record);
    drawTitle("options");
    drawOptionLines(labels, selected);
}

void drawOptionLines(const std::array<std::string, 9>& labels, int32_t selected) {
    Image& frame = *screen.backBuffer;
    int32_t y = 32;
    for (int32_t i = 1; i <= lineCount; ++i, y += 16) {
        const std::string& label = labels[static_cast<size_t>(i - 1)];
        // Ten pixels per character matches the advance drawText uses for style 1. "return" is 60
        // wide, so on 320 columns x is 130 and the bar spans 125 to 195.
        int32_t w = 10 * static_cast<int32_t>(label.size());
        int32_t x = roundHalfEven((screen.width - w) / 2.0);
        if (i == selected) {
            // The shadow goes first, because the bar then covers all but the two pixels that stick
            // out at the right and bottom.
            if (session.frameCounter % 2 == 0) drawFilledBox(frame, x - 3, y + 4, x + w + 7, y + 15, 120);
            drawFilledBox(frame, x - 5, y + 2, x + w + 5, y + 13, 9);
        }
        drawText(gameFont, x, y + 3, label, 1);
    }
}

void runOptionsScreen(GameContext& context) {
    // screenTransition works from what is in the back buffer, so the page needs a first picture
    // before the reveal. The nine lines join it in the loop.
    drawScrollingBackdrop();
    drawTitle("options");
    screenTransition(Reveal);
    int32_t selected = 1;
    bool leaving = false;
    while (!leaving) {
        // Each pass lasts at least a thirtieth of a second, which limits the speed of the
        // backdrop, since that moves once per pass.
        double passStart = clockSeconds();
        pollControls();
        // Drawn before the keys are handled, so a change made in this pass shows in the next one.
        drawOptionsPage(settings, selected);
        if (wasReleased(Accelerate)) {
            if (--selected < 1) selected = lineCount;
            startMenuBlip();
        } else if (wasReleased(Brake)) {
            if (++selected > lineCount) selected = 1;
            startMenuBlip();
        } else if (wasReleased(Exit)) {
            selected = returnLine;
            leaving = true;
        } else if (wasReleased(Select)) {
            leaving = performLine(context, selected);
        }
        if (leaving) break;
        presentFrame(screen);
        updateSound(soundState);
        fpsTick(fpsCounter);
        while (clockSeconds() - passStart < 1.0 / 30.0) sleepMs(0);
        // Must stay after updateSound, which has to see the raised request before it is lowered.
        endMenuBlip();
    }
    // The options stay in force for this run; the player is told before they leave that the
    // next start will not have them.
    if (!saveSettings(settings)) {
        drawOptionsPage(settings, returnLine);
        // One line below the nine, where it hides none of them.
        drawSpeechBubble(optionsNotSaved, -1, screen.height - 16);
        presentFrame(screen);
        waitSelectOrExit();
    }
    screenTransition(Cover);
    silenceEffects(soundState);
}

void promptForKey(GameContext& context, int32_t slot, std::string_view label) {
    if (context.menuBackdrop != nullptr) putImage(*screen.backBuffer, *context.menuBackdrop, 0, 0, PutMode::Solid);
    // The tint comes before the text so that the letters keep their own colours.
    tintScreen(2);
    int32_t m = roundHalfEven(screen.height / 2.0);
    drawText(gameFont, -1, m - 10, "press key for", 2);
    drawText(gameFont, -1, m + 2, label, 2);
    for (;;) {
        presentFrame(screen);
        int32_t scancode = waitKeyPress();
        // A refused key leaves the loop running; the message drawn below stays up while the next
        // key is awaited.
        if (bindKey(slot, scancode)) return;
        drawText(gameFont, -1, m + 20, "key already used, try another", 2);
    }
}
