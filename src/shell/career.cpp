// The career: pick a slot, start or resume it, then garage and work drives until the player saves.
#include "city/city_generator.h"
#include "garage/garage.h"
#include "garage/garage_screen.h"
#include "garage/save_slot.h"
#include "render/screen.h"
#include <functional>
#include "shell/career.h"
#include "shell/demos.h"
#include "shell/menu_driver.h"
#include "sound/sound_state.h"
#include "ui/menu.h"
#include "ui/menu_screens.h"
#include "ui/system_screens.h"

namespace {

// True when the career is on disk, or when there is nothing this run may write. A damaged file
// that could not be moved aside still stands in the slot: it is never saved over.
bool saveActiveCareer(Game& game) {
    const CareerRecords& career = game.career;
    if (career.slot < 1 || career.slot > 4 || !career.slotWritable) return true;
    return saveSlot(career.slot, careerFromSession(game.drive.session, game.program.sound.channels[0].musicTrack));
}

constexpr const char* unreadableCareer = "your saved career could not be read, so a new one starts here.";
constexpr const char* stuckCareer = "your damaged save cannot be moved: this career will not save.";

// A new career starts like an arcade drive: nothing earned, nothing bought, turbo stage 1.
void startNewCareer(SessionState& state) {
    resetStatistics(state);
    state.car.turboStage = 1;
    setClock(state, 0, 0);
}

void runCareerDrive(Game& game) {
    ProgramRecords& program = game.program;
    showHourglass(game.ui);
    noteDemoCity(game);
    game.career.cityBuilder(game.drive.city, program.randomTable, program.angles);
    game.drive.session.mode = 2;
    // The career clock counts up from the time worked so far; the session already holds it,
    // seconds and all, so it is carried into the drive as it stands.
    runDrive(game);
}

} // namespace

void runCareer(Game& game) {
    ProgramRecords& program = game.program;
    SessionState& session = game.drive.session;
    Ui& ui = game.ui;
    if (program.art.menuBackdrop != nullptr) putImage(frameOf(ui), *program.art.menuBackdrop, 0, 0, PutMode::Solid);
    screenTransition(ui, Reveal);
    int32_t slot = runMenuScreen(ui, MenuKind::SaveSlots);
    // Every way out of the slot menu fades to black, "return" included, like the other screens.
    screenTransition(ui, Cover);
    if (slot < 1 || slot > 4) return;

    CareerSave save;
    SlotLoad load = loadSlot(slot, save);
    startNewCareer(session);
    if (load == SlotLoad::Loaded) {
        careerIntoSession(save, session);
        if (save.musicTrack > 0) playMusic(program.sound, save.musicTrack);
    }

    // From here on the career is the player's: the close request (Alt+F4, the window's close
    // button) ends the program through the exit screen, which saves it as "Save and exit" would.
    game.career.slot = slot;
    game.career.slotWritable = load != SlotLoad::DamagedInPlace;
    const std::function<bool()> saveCareer = [&game] { return saveActiveCareer(game); };
    ui.system.exitKeeper = saveCareer;
    const char* welcome = load == SlotLoad::Damaged          ? unreadableCareer
                          : load == SlotLoad::DamagedInPlace ? stuckCareer
                                                             : garageWelcome;
    // "Save and exit" leaves the garage only once the career is saved (runGarage says so when not).
    while (runGarage(ui, session, program.randomTable, program.general, welcome, saveCareer)) {
        welcome = garageWelcome;
        runCareerDrive(game);
    }
    ui.system.exitKeeper = nullptr;
    game.career.slot = 0;
}
