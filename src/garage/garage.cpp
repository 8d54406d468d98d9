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

} // namespace

bool runGarage(Ui& ui, SessionState& career, RandomTable& table, GeneralRandom& general, std::string_view welcome,
               const std::function<bool()>& saveCareer) {
    Image* pictureBuffer = createImage(640, 320);
    GarageScreen state;
    state.message = std::string(welcome);
    silenceEffects(ui.sound);

    Image& frame = frameOf(ui);
    drawFilledBox(frame, 0, 0, ui.screen.width - 1, ui.screen.height - 1, colourNumber(141));
    drawScaledImage(frame, *ui.art.garagePicture, -1, -1);
    screenTransition(ui, Reveal);

    // The close request in the garage saves first; a career that could not be saved keeps the
    // program running, so that nothing earned is lost while the player makes room.
    ui.system.closeGuard = [&saveCareer] { return !saveCareer || saveCareer(); };
    while (!state.leaving) {
        drawGarageFrame(ui, state, career, *pictureBuffer);
        const int32_t action = waitAnyAction(ui);
        if (action == 0) { // a close request the career could not be saved for
            state.message = careerNotSaved;
            continue;
        }
        handleGarageAction(ui, state, career, table, general, action);
        if (state.leaving && !state.goToWork && saveCareer && !saveCareer()) {
            state.leaving = false;
            state.message = careerNotSaved;
        }
    }
    ui.system.closeGuard = nullptr;

    screenTransition(ui, Cover);
    destroyImage(pictureBuffer);
    return state.goToWork;
}
