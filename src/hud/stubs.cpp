// Stand-ins until the real code lands: whoever implements one of these deletes it here.
#include "hud/dashboard.h"

void drawDashboard(SessionState&) {}
