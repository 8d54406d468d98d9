// The garage: step between hotspots with the turn keys, use one with select.
#include "garage/garage_screen.h"
#include <algorithm>
#include "garage/garage.h"
#include "garage/garage_offer.h"
#include "render/present.h"
#include "render/screen.h"
#include "core/numeric.h"
#include "core/random_table.h"
#include "sound/sound_state.h"
#include "ui/controls.h"
#include "ui/menu.h"
#include "ui/text.h"

namespace {

// Runs one step of the garage: drawGarageFrame shows the selected hotspot with its offer, and
// handleGarageAction moves the selection or uses the entry. Both work on the GarageScreen that
// runGarage keeps between steps. An action leaves its reply in the state's message, which the next
// frame shows once and empties. Leaving is only flagged here; runGarage ends the loop and may
// withdraw the flag when the save fails.
constexpr const char* broke[4] = {
    "you are broke, bro!", "come back when you get any cash!", "no deal!", "you need to work some more!"};
// The first reply is blank because useEntry puts the price in its place when the draw gives 0.
constexpr const char* done[4] = {"", "consider it done!", "a fine choice.", "yes, very well."};

void beep(SoundState& sound) { sound.channels[4].keyOn = -1; }

void cashSound(SoundState& sound) {
    sound.channels[5].frequency = 400.0;
    sound.channels[5].keyOn = -1;
}

// One of four replies, picked by a general draw.
const char* pick(GeneralRandom& general, const char* const (&replies)[4]) {
    // A draw of 0.6 gives floor(2.4) = 2, the third reply. The clamp keeps the index inside the
    // array even for a draw of exactly 1.
    int32_t k = floorToInt(generalRandom(general) * 4.0);
    return replies[std::clamp(k, 0, 3)];
}

void leave(GarageScreen& state, bool toWork) {
    state.leaving = true;
    state.goToWork = toWork;
}

void useEntry(Ui& ui, GarageScreen& state, SessionState& career, RandomTable& table, GeneralRandom& general) {
    const GarageEntry& entry = ui.art.garageEntries[state.selected - 1];
    // Taken before anything changes, so the price belongs to the stage or wear the player saw on
    // the frame.
    GarageOffer offer = garageOffer(entry, career.car);
    // Stars are a threshold and are not spent. This check comes before the money check, so a
    // player short of both hears about the stars.
    if (offer.starsNeeded > 0 && career.totalStars < offer.starsNeeded) {
        state.message = "you need " + std::to_string(offer.starsNeeded) + " stars to unlock this stage.";
        return;
    }
    // An entry with cost 0 skips payment but still reaches the switch below. Wear that rounds to 0
    // percent, such as 0.004, is therefore reset without charge or reply.
    if (offer.cost > 0) {
        if (career.score < offer.cost) {
            state.message = pick(general, broke);
            return;
        }
        career.score -= offer.cost;
        int32_t k = std::clamp(floorToInt(generalRandom(general) * 4.0), 0, 3);
        state.message = k == 0 ? "that was $" + std::to_string(offer.cost) + "!" : done[k];
        cashSound(ui.sound);
    }
    switch (state.selected) {
    case 1: nextMusic(ui.sound); break;
    case 9: showCareerStats(ui, career, table); break;
    case 3:
        // fuelUsed counts upward, so 1 is an empty tank. The refusal leaves the player in the
        // garage, where the tank can be filled.
        if (career.car.fuelUsed >= 1.0f) state.message = "you have no gas to run, yo!";
        else leave(state, true);
        break;
    case 11: leave(state, false); break;
    default:
        if (entry.upgradeStage != nullptr) {
            int8_t& stage = career.car.*entry.upgradeStage;
            // A maxed-out stage has no cost and also arrives here; the minimum holds it at 3.
            stage = static_cast<int8_t>(std::min<int32_t>(stage + 1, 3));
        } else if (entry.repairGauge != 0) {
            wearGauge(career.car, entry.repairGauge) = 0.0f;
        }
        break;
    }
}

} // namespace

void handleGarageAction(Ui& ui, GarageScreen& state, SessionState& career, RandomTable& table, GeneralRandom& general,
                        int32_t action) {
    char letter = '?';
    switch (action) {
    case TurnLeft:
        letter = 'L';
        // The selection counts from 1 and wraps at both ends: left from 1 goes to 11. Every lookup
        // subtracts 1, so it must stay within 1 to 11.
        state.selected = state.selected == 1 ? 11 : state.selected - 1;
        beep(ui.sound);
        break;
    case TurnRight:
        letter = 'R';
        state.selected = state.selected == 11 ? 1 : state.selected + 1;
        beep(ui.sound);
        break;
    case Accelerate: letter = 'U'; break;
    case Brake: letter = 'D'; break;
    case Exit:
        // If the save then fails and runGarage keeps the player here, the marker already stands on
        // "Save and exit".
        state.selected = 11;
        leave(state, false);
        return;
    case Select: useEntry(ui, state, career, table, general); break;
    default: break;
    }
    if (state.leaving) return;
    // A sliding window over the last eight actions: the oldest letter drops out as the new one
    // enters. Select and unlisted actions enter as '?', which the code does not contain, so one of
    // them in between breaks the sequence.
    state.codeHistory = state.codeHistory.substr(1) + letter;
    if (state.codeHistory == cheatCode) {
        career.score = 10000;
        career.totalStars = 99;
        career.totalTrips = 20;
        state.message = "cheating is not very cash money of you.";
    }
}

void drawGarageFrame(Ui& ui, GarageScreen& state, const SessionState& career, Image& pictureBuffer) {
    const GameContext& context = ui.art;
    const GameFont& font = ui.font;
    const GarageEntry& entry = context.garageEntries[state.selected - 1];
    Image& target = frameOf(ui);
    const int32_t w = ui.screen.width;
    const int32_t h = ui.screen.height;

    // The full picture wipes the previous marker. The marker goes on before scaling, so hotspots
    // stay in picture coordinates at any screen size.
    putImage(pictureBuffer, *context.garagePicture, 0, 0, PutMode::Solid);
    putImage(pictureBuffer, *context.garageMarker, entry.hotspotX, entry.hotspotY, PutMode::Transparent);
    drawFilledBox(target, 0, 0, w - 1, h - 1, colourNumber(141));
    drawScaledImage(target, pictureBuffer, -1, -1);

    GarageOffer offer = garageOffer(context.garageEntries[state.selected - 1], career.car);
    drawText(font, target, -1, 1, entry.label.view(), 1);
    if (!offer.info.empty()) drawText(font, target, -1, 11, offer.info, 1);
    drawText(font, target, 0, h - 21, "bank: $" + std::to_string(career.score), 1);
    drawText(font, target, 0, h - 11, "$", 2);
    // The leading space moves the number clear of the "$" drawn at the same position.
    drawText(font, target, 0, h - 11, " " + std::to_string(career.totalStars), 1);
    if (offer.cost > 0) drawText(font, target, w - 100, h - 21, "cost: $" + std::to_string(offer.cost), 1);
    if (offer.starsNeeded > 0) {
        drawText(font, target, w - 30, h - 11, "$", 2);
        drawText(font, target, w - 30, h - 11, " " + std::to_string(offer.starsNeeded), 1);
    }
    if (!state.message.empty()) {
        drawSpeechBubble(font, target, state.message, -1, roundHalfEven(0.75 * h));
        // Emptied once drawn, so the bubble is gone on the frame after the next action unless that
        // action sets a new message.
        state.message.clear();
    }
    presentFrame(ui.screen);
}
