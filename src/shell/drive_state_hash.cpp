// The state hash of a drive, over each value's bits in a fixed order (floats by their bits).
#include "shell/drive_state_hash.h"

#include <bit>
#include <type_traits>

namespace {

// Folds selected values of a drive into one 64-bit number. driveStateHash passes a single Fnv
// through the cab, session, car and traffic, and each value updates the running hash byte by byte,
// so the order of the calls counts as much as the values. finishRecording stores the result in the
// demo, so adding, dropping or reordering a value gives numbers that no longer match demos already
// on file.
struct Fnv {
    uint64_t hash = 1469598103934665603ull;
    template <typename T>
    void operator()(T value) {
        static_assert(std::is_arithmetic_v<T>);
        uint64_t bits = 0;
        if constexpr (std::is_same_v<T, float>) {
            // Hashing the bits makes the comparison exact: even 0.0 and -0.0 give different input.
            bits = std::bit_cast<uint32_t>(value);
        } else {
            bits = static_cast<uint64_t>(static_cast<std::make_unsigned_t<T>>(value));
        }
        // Shifting takes the lowest byte first whatever the host's byte order: a 32-bit 258 goes
        // in as 2, 1, 0, 0.
        for (size_t i = 0; i < sizeof(T); ++i) {
            hash ^= (bits >> (8 * i)) & 0xFF;
            hash *= 1099511628211ull;
        }
    }
};

void pose(Fnv& f, const Pose& p) {
    f(p.x), f(p.y), f(p.dirX), f(p.dirY), f(p.z), f(p.zRate), f(p.angle), f(p.edgeX), f(p.edgeY), f(p.index);
    f(p.vx), f(p.vy), f(p.turnRate);
}

} // namespace

uint64_t driveStateHash(const DriveRecords& drive) {
    Fnv f;
    const SessionState& s = drive.session;
    const CarState& car = s.car;
    pose(f, drive.cab);
    f(s.score), f(s.clockMinutes), f(s.clockSeconds), f(s.meter), f(s.tripStars), f(s.totalStars), f(s.totalTrips);
    f(s.topSpeed), f(s.frameCounter);
    f(car.fuelUsed), f(car.bodyDamage), f(car.brakeDamage), f(car.engineTemp), f(car.brakeHeat), f(car.boost);
    f(car.engineOn), f(car.reverseGear);
    f(s.currentTrip), f(s.nearestPickup), f(s.smoothedSpeed), f(s.preferredSpeed);
    for (const PickupSpot& spot : s.pickups) f(spot.done);
    f(s.raining), f(s.storm), f(s.weatherSeconds);
    for (const Vehicle& vehicle : drive.traffic) {
        pose(f, vehicle.pose);
        f(vehicle.stuck), f(vehicle.mayMove), f(vehicle.stuckFrames), f(vehicle.waitFrames), f(vehicle.vehicleType);
    }
    return f.hash;
}
