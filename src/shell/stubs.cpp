// Stand-ins until the real code lands: whoever implements one of these deletes it here.
#include "shell/angle_tables.h"
#include "shell/frame_timer.h"
#include "shell/menu_driver.h"
#include "shell/pose.h"
#include "shell/random_table.h"
#include "shell/session_state.h"

void runMenuDriver(GameContext&) { for (;;) {} }
void runDrive(GameContext&) {}
void resetStatistics(SessionState&) {}
void setClock(SessionState&, int32_t, int32_t) {}

#include "shell/startup.h"
int gameMain(int, char**) { return 0; }
void runDeviceSelection() {}
