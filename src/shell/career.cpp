// The career: pick a slot, start or resume it, then garage and work drives until the player saves.
#include "city/city_generator.h"
#include "garage/garage.h"
#include "garage/garage_screen.h"
#include "garage/save_slot.h"
#include "render/screen.h"
#include "shell/career.h"
#include "shell/menu_driver.h"
#include "sound/sound_state.h"
#include "ui/menu.h"
#include "ui/menu_screens.h"
#include "ui/system_screens.h"

namespace {

CareerCityBuilder cityBuilder = generateCity;
int32_t activeSlot = 0;
// A damaged file that could not be moved aside still stands in the slot: it is never saved over.
bool slotWritable = false;

// True when the career is on disk, or when there is nothing this run may write.
bool saveActiveCareer() {
    if (activeSlot < 1 || activeSlot > 4 || !slotWritable) return true;
    return saveSlot(activeSlot, careerFromSession(session, soundState.channels[0].musicTrack));
}

constexpr const char* unreadableCareer = "your saved career could not be read, so a new one starts here.";
constexpr const char* stuckCareer = "your damaged save cannot be moved: this career will not save.";

// A new career starts like an arcade drive: nothing earned, nothing bought, turbo stage 1.
void startNewCareer(SessionState& state) {
    resetStatistics(state);
    state.car.turboStage = 1;
    setClock(state, 0, 0);
}

void runCareerDrive(GameContext& context) {
    showHourglass();
    cityBuilder(cityMap);
    session.mode = 2;
    // The career clock counts up from the time worked so far; the session already holds it,
    // seconds and all, so it is carried into the drive as it stands.
    runDrive(context);
}

} // namespace

void setCareerCityBuilder(CareerCityBuilder builder) { cityBuilder = builder ? builder : generateCity; }

void runCareer(GameContext& context) {
    if (context.menuBackdrop != nullptr) putImage(*backBuffer(), *context.menuBackdrop, 0, 0, PutMode::Solid);
    screenTransition(Reveal);
    int32_t slot = runMenuScreen(context, MenuKind::SaveSlots);
    // Every way out of the slot menu fades to black, "return" included, like the other screens.
    screenTransition(Cover);
    if (slot < 1 || slot > 4) return;

    CareerSave save;
    SlotLoad load = loadSlot(slot, save);
    startNewCareer(session);
    if (load == SlotLoad::Loaded) {
        careerIntoSession(save, session);
        if (save.musicTrack > 0) playMusic(soundState, save.musicTrack);
    }

    // From here on the career is the player's: the close request (Alt+F4, the window's close
    // button) ends the program through the exit screen, which saves it as "Save and exit" would.
    activeSlot = slot;
    slotWritable = load != SlotLoad::DamagedInPlace;
    setExitKeeper(saveActiveCareer);
    const char* welcome = load == SlotLoad::Damaged          ? unreadableCareer
                          : load == SlotLoad::DamagedInPlace ? stuckCareer
                                                             : garageWelcome;
    // "Save and exit" leaves the garage only once the career is saved (runGarage says so when not).
    while (runGarage(context, welcome, saveActiveCareer)) {
        welcome = garageWelcome;
        runCareerDrive(context);
    }
    setExitKeeper(nullptr);
    activeSlot = 0;
}
