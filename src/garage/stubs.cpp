// Stand-ins until the real code lands: whoever implements one of these deletes it here.
#include "garage/garage.h"

void buildGarageEntries(GameContext&) {}
bool runGarage(GameContext&) { return false; }
void showCareerStats(GameContext&) {}
void runCareer(GameContext&) {}
