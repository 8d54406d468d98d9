// Stand-ins until the real code lands: whoever implements one of these deletes it here.
#include "vehicles/cab.h"
#include "vehicles/traffic.h"
#include "vehicles/weather.h"

std::array<Vehicle, 32> traffic{};

void decideMayMove(Vehicle&) {}
void moveVehicle(Vehicle&, CityMap&) {}
void setupTraffic() {}
