// The garage loop: reveal, draw, wait for an action, handle it, until the player leaves.
#include "garage/garage.h"
#include "garage/garage_screen.h"
#include "render/screen.h"
#include "sound/sound_state.h"
#include "ui/controls.h"
#include "ui/menu.h"

bool runGarage(GameContext& context) { return runGarage(context, garageWelcome); }

bool runGarage(GameContext& context, std::string_view welcome) {
    Image* pictureBuffer = createImage(640, 320);
    GarageScreen state;
    state.message = std::string(welcome);
    silenceEffects(soundState);

    drawFilledBox(*backBuffer(), 0, 0, screen.width - 1, screen.height - 1, colourNumber(141));
    drawScaledImage(*context.garagePicture, -1, -1);
    screenTransition(Reveal);

    while (!state.leaving) {
        drawGarageFrame(context, state, session, *pictureBuffer);
        handleGarageAction(context, state, session, waitAnyAction());
    }

    screenTransition(Cover);
    destroyImage(pictureBuffer);
    return state.goToWork;
}
