// Stand-ins until the real code lands: whoever implements one of these deletes it here.
#include "shell/angle_tables.h"
#include "shell/frame_timer.h"
#include "shell/menu_driver.h"
#include "shell/pose.h"
#include "shell/random_table.h"
#include "shell/session_state.h"

SessionState session;
Pose cab;
int32_t trafficCount = 0;
std::array<float, 3601> cosineTable{};
std::array<float, 3601> sineTable{};
RandomTable randomTable;
FpsCounter fpsCounter;

void turn(Pose&, float) {}
void advance(Pose&, float) {}
float headingRadians(const Pose&) { return 0.0f; }
float speed(const Pose&) { return 0.0f; }
void buildAngleTables() {}
void seed(RandomTable&, double) {}
float next(RandomTable&) { return 0.0f; }
void stir(RandomTable&) {}
bool chance(RandomTable&, int32_t) { return false; }
uint8_t coin(const RandomTable&, int32_t, int32_t) { return 0; }
double generalRandom() { return 0.0; }
void seedGeneralRandom(double) {}
void installTick() {}
void uninstallTick() {}
double clockSeconds() { return 0.0; }
void fpsReset(FpsCounter&) {}
void fpsTick(FpsCounter&) {}
std::string fpsText(const FpsCounter&) { return "0"; }
double fpsScale(const FpsCounter&) { return 1.0; }
void runMenuDriver(GameContext&) { for (;;) {} }
void runDrive(GameContext&) {}
void resetStatistics(SessionState&) {}
void setClock(SessionState&, int32_t, int32_t) {}

#include "shell/startup.h"
int gameMain(int, char**) { return 0; }
void runDeviceSelection() {}
