// Prices: fuel by the percent used, repairs at five dollars a percent, upgrades by stage.
#include "garage/garage_offer.h"
#include <cmath>
#include "core/numeric.h"

// Prices a garage entry from the car's present state, without changing the car. garageOffer reads
// wear through wearGauge, whose reference form the garage screen also uses to reset a gauge after
// a repair. A gauge other than 1 or 2 falls through to fuel.
float& wearGauge(CarState& car, int32_t gauge) {
    if (gauge == 1) return car.bodyDamage;
    if (gauge == 2) return car.brakeDamage;
    return car.fuelUsed;
}

// The cast only reaches the overload above; the value is copied out and nothing is written.
float wearGauge(const CarState& car, int32_t gauge) { return wearGauge(const_cast<CarState&>(car), gauge); }

GarageOffer garageOffer(const GarageEntry& entry, const CarState& car) {
    GarageOffer offer;
    if (entry.repairGauge != 0) {
        int32_t g = roundHalfEven(100.0 * static_cast<double>(wearGauge(car, entry.repairGauge)));
        if (entry.repairGauge == 3) {
            offer.cost = g;
            offer.info = std::to_string(100 - g) + "% full";
        } else {
            offer.cost = 5 * g;
            offer.info = std::to_string(g) + "% worn";
        }
    } else if (entry.upgradeStage != nullptr) {
        int32_t s = car.*entry.upgradeStage;
        if (s >= 3) {
            offer.info = "(maxed out)";
        } else {
            offer.cost = 200 * s + 200;
            // Stages 0, 1 and 2 cost $200, $400 and $600 and need 20, 40 and 80 stars.
            offer.starsNeeded = roundHalfEven(10.0 * std::pow(2.0, s + 1));
            offer.info = "stage " + std::to_string(s + 1);
        }
    }
    return offer;
}
