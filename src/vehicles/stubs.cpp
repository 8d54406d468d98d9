// Stand-ins until the real code lands: whoever implements one of these deletes it here.
#include "vehicles/cab.h"
#include "vehicles/traffic.h"
#include "vehicles/weather.h"

std::array<Vehicle, 32> traffic{};

void placeVehicle(Vehicle&, int32_t, int32_t) {}
void stampVehicle(Vehicle&, CityMap&) {}
void decideMayMove(Vehicle&) {}
void moveVehicle(Vehicle&, CityMap&) {}
void setupTraffic() {}
