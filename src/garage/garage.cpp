// The garage loop: reveal, draw, wait for an action, handle it, until the player leaves.
#include "garage/garage.h"
#include "garage/garage_screen.h"
#include "render/screen.h"
#include "sound/sound_state.h"
#include "ui/controls.h"
#include "ui/menu.h"
#include "ui/system_screens.h"

namespace {

constexpr const char* careerNotSaved = "your career could not be saved! free some disk space and retry.";

bool (*garageSaver)() = nullptr;

// The close request in the garage saves first; a career that could not be saved keeps the
// program running, so that nothing earned is lost while the player makes room.
bool saveBeforeClosing() { return garageSaver == nullptr || garageSaver(); }

} // namespace

bool runGarage(GameContext& context) { return runGarage(context, garageWelcome); }

bool runGarage(GameContext& context, std::string_view welcome) { return runGarage(context, welcome, nullptr); }

bool runGarage(GameContext& context, std::string_view welcome, bool (*saveCareer)()) {
    Image* pictureBuffer = createImage(640, 320);
    GarageScreen state;
    state.message = std::string(welcome);
    silenceEffects(soundState);

    drawFilledBox(*backBuffer(), 0, 0, screen.width - 1, screen.height - 1, colourNumber(141));
    drawScaledImage(*context.garagePicture, -1, -1);
    screenTransition(Reveal);

    garageSaver = saveCareer;
    setCloseGuard(saveBeforeClosing);
    while (!state.leaving) {
        drawGarageFrame(context, state, session, *pictureBuffer);
        const int32_t action = waitAnyAction();
        if (action == 0) { // a close request the career could not be saved for
            state.message = careerNotSaved;
            continue;
        }
        handleGarageAction(context, state, session, action);
        if (state.leaving && !state.goToWork && saveCareer != nullptr && !saveCareer()) {
            state.leaving = false;
            state.message = careerNotSaved;
        }
    }
    setCloseGuard(nullptr);
    garageSaver = nullptr;

    screenTransition(Cover);
    destroyImage(pictureBuffer);
    return state.goToWork;
}
