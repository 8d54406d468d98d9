// The cab, one frame at a time. The steps keep their order: each reads what the one before left.
#include "vehicles/cab.h"

#include <algorithm>
#include <cmath>

#include "core/city_map.h"
#include "core/numeric.h"
#include "core/pose.h"
#include "sound/sound_state.h"
#include "trips/trips.h"
#include "vehicles/grid_cells.h"

namespace {

constexpr float throttleForce = 0.003f;
constexpr float steeringForce = 0.035f;
constexpr int32_t breakableTexture = 24; // corner obstacles and crossing pillars

// One frame's demands, starting from zero. The held keys, the simplified controls, the speed
// limit, the turbo and the handbrake change them in turn before accelerate uses them.
struct Controls {
    float throttle = 0;
    float steering = 0;
    bool brake = false;
};

// Flags are stored as 0 or -1 here, but any nonzero value counts as set.
bool on(int8_t flag) { return flag != 0; }
int8_t flip(int8_t flag) { return on(flag) ? 0 : -1; }

// Channels are numbered from 1, so channel 6 is element 5 of the array.
SoundChannel& channel(DriveWorld& world, int32_t n) { return world.sound.channels[n - 1]; }

bool startAllowed(const CarState& car) { return car.engineTemp < 4.0f && car.fuelUsed < 1.0f; }

// Without a running engine the accelerator gives nothing, while brake and steering still work.
// With both turn keys held, right wins because it is read last.
void readHeldActions(Controls& in, const DriveInput& input, const CarState& car) {
    if (held(input, Accelerate) && on(car.engineOn)) in.throttle = throttleForce;
    if (held(input, Brake)) in.brake = true;
    if (held(input, TurnLeft)) in.steering = -steeringForce;
    if (held(input, TurnRight)) in.steering = steeringForce;
    // The halving comes after the keys are read, as it scales whatever they asked for.
    if (held(input, SmoothMovement)) {
        in.throttle *= 0.5f;
        in.steering *= 0.5f;
    }
}

// Lets two keys do the work of accelerator, brake and gear lever: at a near standstill the brake
// key selects reverse and the throttle selects forward again.
void applySimplifiedControls(Controls& in, float carSpeed, SessionState& state) {
    CarState& car = state.car;
    if (carSpeed < 0.01f) {
        if (in.brake && !on(car.reverseGear)) car.reverseGear = -1;
        else if (on(car.reverseGear) && in.throttle > 0) car.reverseGear = 0;
    }
    if (on(car.reverseGear)) {
        if (in.brake) {
            // Backwards on the brake key, with or without the engine.
            in.brake = false;
            in.throttle = throttleForce;
        } else {
            // In reverse the accelerator acts as the brake, so its value must be read before it is
            // cleared.
            in.brake = in.throttle > 0;
            in.throttle = 0;
        }
    }
    if (on(state.secondTick) && !on(car.engineOn) && startAllowed(car)) car.engineOn = -1;
    // In dry weather the wipers are not cut off at once: they run on until the wiper angle is
    // below 1.05 times pi, about 3.3.
    if (on(state.raining) || on(state.storm)) car.wipersOn = -1;
    else if (state.wiperAngle / 3.14159f < 1.05f) car.wipersOn = 0;
}

// The same key stops a running engine. Heat is tested before fuel, so a hot cab with an empty tank
// reports only the heat.
void tryStartEngine(DriveWorld& world) {
    SessionState& state = world.session;
    CarState& car = state.car;
    if (on(car.engineOn)) {
        car.engineOn = 0;
        return;
    }
    if (car.engineTemp >= 4.0f) showMessage(state, "temps are still too hot!");
    else if (car.fuelUsed >= 1.0f) showMessage(state, "can't run without gas!");
    else car.engineOn = -1;
    // The exact comparison holds after putOnHomeSpot, which copies these same coordinates into the
    // cab.
    if (on(car.engineOn) && world.cab.x == world.city.homeX && world.cab.y == world.city.homeY) {
        showMessage(state, "move out of the driveway.");
    }
}

// One-shot commands: only the first action released this frame is handled (the overlay and
// detail switches are the drive loop's, which looks at the same command).
void handleReleasedAction(DriveWorld& world, const DriveInput& input, float carSpeed) {
    SessionState& state = world.session;
    CarState& car = state.car;
    switch (oneShotAction(input)) {
    case StartEngine: tryStartEngine(world); break;
    case Reverse:
        // The gear changes only when the cab has almost stopped; at higher speed the key is
        // ignored.
        if (carSpeed < 0.1f) car.reverseGear = flip(car.reverseGear);
        break;
    case Wiper: car.wipersOn = flip(car.wipersOn); break;
    case MapZoom: car.minimapZoom = flip(car.minimapZoom); break;
    case ToggleMap: car.mapView = flip(car.mapView); break;
    case Exit: state.pauseRequested = -1; break;
    case FindHome:
        // Home can be set only between trips and with fuel left; visitGarage clears it on arrival.
        if (state.currentTrip == 0 && car.fuelUsed < 1.0f) {
            car.gpsHome = -1;
            showMessage(state, "set gps to home.");
        }
        break;
    default: break;
    }
}

void visitGarage(DriveWorld& world) {
    SessionState& state = world.session;
    const Pose& cab = world.cab;
    CarState& car = state.car;
    // The distance is the two offsets added together: 3 and 2 give 5, which is near enough, while
    // 4 and 2 give 6, which is not.
    if (std::fabs(cab.x - world.city.homeX) + std::fabs(cab.y - world.city.homeY) >= 6.0f) return;
    if (state.mode == 1) {
        car.fuelUsed = 0;
        car.bodyDamage = 0;
        car.brakeDamage = 0;
    }
    // In mode 2 coming near home ends the run only if home was set as the gps target, so merely
    // driving past does not.
    if (on(car.gpsHome)) {
        car.gpsHome = 0;
        if (state.mode == 2) state.running = 0;
    }
}

void applyTurboAndFuel(Controls& in, float carSpeed, float largestBoost, double step, SessionState& state) {
    CarState& car = state.car;
    if (in.throttle > 0) {
        // Boost builds faster at higher speed, up to the turbo's limit. At turbo stage 0 that
        // limit is 0, so none builds.
        car.boost = std::min(toSingle(car.boost + step * carSpeed * 0.025), largestBoost);
        addWear(car, 3, toSingle(step * 0.00005));
        // The throttle already read still counts for this frame; from the next one readHeldActions
        // gives none while the engine is off.
        if (car.fuelUsed >= 1.0f) {
            car.engineOn = 0;
            showMessage(state, "You're out of fuel!");
        }
    } else {
        car.boost = std::max(toSingle(car.boost - step * 0.05), 0.0f);
    }
    // Boost left over keeps pushing after the accelerator is released, until it has drained away.
    // A full 0.55 adds 0.00055 to a throttle of 0.003.
    in.throttle += car.boost * 0.001f;
}

void steer(Controls& in, float& grip, float carSpeed, double step, const DriveInput& input, DriveWorld& world) {
    Pose& cab = world.cab;
    const CarState& car = world.session.car;
    if (in.steering == 0) {
        // Raising 0.9 to the step makes the decay independent of frame rate: two half steps shrink
        // the rate as much as one whole step.
        cab.turnRate = toSingle(cab.turnRate * std::pow(0.9, step));
    } else {
        cab.turnRate = std::clamp(toSingle(cab.turnRate + step * in.steering), -1.2f, 1.2f);
    }
    // The changes below work on a copy, so handbrake, damage, low speed and reverse shape this
    // frame's turn without building up in the stored rate.
    float effective = cab.turnRate;
    if (held(input, Handbrake)) {
        in.brake = true;
        // Grip is the caller's variable, so this low value reaches applyTraction, which must
        // therefore run after steer.
        grip = 0.005f;
        effective *= 1.3f;
    }
    // A bent car pulls to one side.
    if (car.bodyDamage > 0.2f) effective += 1.2f * car.bodyDamage * 0.25f;
    // A standing cab cannot turn, and below 0.2 the turn fades in with speed: at 0.1 it is half as
    // strong.
    if (carSpeed == 0) effective = 0;
    else if (carSpeed < 0.2f) effective *= carSpeed / 0.2f;
    if (on(car.reverseGear)) effective *= -1.0f;
    // A very long frame could ask for more than a full circle, which a turn cannot take;
    // whole circles change nothing, so only the remainder is turned.
    turn(cab, toSingle(std::fmod(step * effective, 360.0)), world.angles);
}

// Blends the old velocity with one of the same speed along the heading. With grip 0.035 and a step
// of 1, 3.5% comes from the heading and 96.5% from the old motion, which is what makes the cab
// slide in bends. Braking halves the share, so it slides longer.
void applyTraction(const Controls& in, float grip, float carSpeed, double step, Pose& cab) {
    double g = step * grip;
    if (in.brake) g *= 0.5;
    const double targetX = cab.dirX * carSpeed;
    const double targetY = cab.dirY * carSpeed;
    cab.vx = toSingle(g * targetX + (1.0 - g) * cab.vx);
    cab.vy = toSingle(g * targetY + (1.0 - g) * cab.vy);
}

void accelerate(Controls& in, float brakePower, float carSpeed, double step, CarState& car, Pose& cab) {
    double changeX = 0;
    double changeY = 0;
    if (in.brake) {
        // Damage takes its share of the brakes: at 0.5 a power of 0.004 leaves 0.002. The cap at
        // the current speed weakens the pull as the cab comes to rest.
        const float deceleration = std::min((1.0f - car.brakeDamage) * brakePower, carSpeed);
        // Braking works against the direction of travel, not the heading, so a cab sliding
        // sideways is slowed along its real path.
        const double a = std::atan2(cab.vy, cab.vx);
        changeX = -deceleration * std::cos(a);
        changeY = -deceleration * std::sin(a);
        car.brakeHeat = toSingle(car.brakeHeat + step * deceleration);
    } else {
        if (on(car.reverseGear)) in.throttle *= -2.0f;
        changeX = cab.dirX * in.throttle;
        changeY = cab.dirY * in.throttle;
    }
    cab.vx = toSingle(cab.vx + step * changeX);
    cab.vy = toSingle(cab.vy + step * changeY);
}

void testPickupSpot(float carSpeed, DriveWorld& world) {
    SessionState& state = world.session;
    const Pose& cab = world.cab;
    if (carSpeed >= 0.1f) return;
    // One spot is tested per call, chosen by the frame counter: 9 gives 9 % 8 + 1 = spot 2. A
    // nearly stopped cab may thus wait several frames before its spot comes round.
    const int32_t spot = static_cast<int32_t>(state.frameCounter % 8) + 1;
    const PickupSpot& pickup = state.pickups[spot - 1];
    if (state.currentTrip == 0) {
        if (std::fabs(cab.x - pickup.pickupPoint.x) <= 5.0f && std::fabs(cab.y - pickup.pickupPoint.y) <= 5.0f) {
            pickUp(state, world.city, world.random, spot);
        }
    } else if (spot == state.currentTrip && std::fabs(cab.x - pickup.destination.x) <= 5.0f &&
               std::fabs(cab.y - pickup.destination.y) <= 5.0f) {
        dropOff(state, world.city, spot);
    }
}

void putOnHomeSpot(DriveWorld& world) {
    Pose& cab = world.cab;
    cab.x = world.city.homeX;
    cab.y = world.city.homeY;
    cab.vx = 0;
    cab.vy = 0;
    // The angle is cleared first so that the quarter turn starts from a known heading.
    cab.angle = 0;
    turn(cab, 90.0f, world.angles);
    cab.turnRate = 0;
}

// The nine cells around the cab, outer loop across x; the first blocked one is the hit.
Blocking findCollision(CityMap& city, const Pose& cab) {
    for (int32_t dx = -1; dx <= 1; ++dx) {
        for (int32_t dy = -1; dy <= 1; ++dy) {
            const Blocking blocking = cellBlocking(city, floorToInt(cab.x + dx), floorToInt(cab.y + dy));
            if (blocking.blocked) return blocking;
        }
    }
    return {};
}

// Any blocked cell bounces the cab, but only above 0.2 does it cost damage and count as a crash: a
// speed of 0.5 adds 0.06 wear. The velocity is reversed and moves the cab here, and updateCab then
// moves it again with the same velocity.
void collide(float carSpeed, float x0, float y0, double step, DriveWorld& world) {
    SessionState& state = world.session;
    Pose& cab = world.cab;
    const Blocking hit = findCollision(world.city, cab);
    if (!hit.blocked) return;
    if (carSpeed > 0.2f) {
        addWear(state.car, 1, carSpeed * 0.12f);
        state.crashed = -1;
        // The border wall beyond the grid is never one that breaks.
        if (hit.cell != nullptr && cellTexture(*hit.cell) == breakableTexture) {
            // This changes the city map itself, so the broken obstacle is open for later frames
            // too.
            setFlag(*hit.cell, cellOpen, true);
            setFlag(*hit.cell, cellWall, false);
        }
    }
    channel(world, 6).frequency = 400.0;
    channel(world, 6).keyOn = -1;
    cab.x = x0;
    cab.y = y0;
    cab.vx = -cab.vx;
    cab.vy = -cab.vy;
    cab.turnRate = 0;
    state.car.boost = 0;
    cab.x = toSingle(cab.x + cab.vx * step);
    cab.y = toSingle(cab.y + cab.vy * step);
    if (state.currentTrip != 0) passengerCollision(state, world.city);
}

void feedSound(float carSpeed, DriveWorld& world) {
    const CarState& car = world.session.car;
    // The engine note rises with speed, from 100 at rest to 160 at a speed of 1.
    const double engineFrequency = 60.0 * carSpeed + 100.0;
    channel(world, 2).frequency = engineFrequency;
    channel(world, 2).keyOn = car.engineOn;
    // This flag also tells paintSkidMarks that the cab is skidding, so the sound must be fed
    // before marks are painted.
    channel(world, 3).keyOn = (carSpeed > 0.2f && std::fabs(world.cab.turnRate) > 0.6f) ? -1 : 0;
    channel(world, 4).frequency = 3.33 * engineFrequency;
    channel(world, 4).keyOn = (on(car.engineOn) && car.boost > 0) ? -1 : 0;
}

void paintSkidMarks(float carSpeed, DriveWorld& world) {
    const Pose& cab = world.cab;
    CityMap& city = world.city;
    // Marks need more speed than the skid sound: between 0.2 and 0.4 a hard turn is heard but
    // leaves nothing on the road.
    if (!on(channel(world, 3).keyOn) || carSpeed <= 0.4f) return;
    for (float dx : {-2.0f, 2.0f}) {
        for (float dy : {-2.0f, 2.0f}) {
            const float px = cab.x + dx;
            const float py = cab.y + dy;
            if (cellBlocked(city, floorToInt(px), floorToInt(py))) continue;
            // The mark goes on the rounded cell, which may lie one past the tested one.
            uint32_t* cell = gridCell(city, roundHalfEven(px), roundHalfEven(py));
            // Rounding can step off the grid, where there is no cell to mark.
            if (cell != nullptr) setKind(*cell, 1);
        }
    }
}

} // namespace

// The list order is the priority when several actions are released in one frame: StartEngine beats
// Reverse. The result is 0 when none was.
int32_t oneShotAction(const DriveInput& input) {
    for (const int32_t action :
         {StartEngine, Reverse, Wiper, MapZoom, ToggleMap, Exit, FindHome, GameStats, LowDetail}) {
        if (released(input, action)) return action;
    }
    return 0;
}

void updateCab(DriveWorld& world, const DriveInput& input, const DriveFrame& frame) {
    SessionState& state = world.session;
    Pose& cab = world.cab;
    CarState& car = state.car;
    const double step = frame.step;

    // At tyre stage 2 in rain, under open sky, grip is 0.035 + 0.02 - 0.01 = 0.045; a storm takes
    // 0.02 instead.
    float grip = 0.035f + 0.01f * car.tireStage;
    const float brakePower = 0.004f + 0.002f * car.brakeStage;
    const float largestBoost = 0.55f * car.turboStage;
    if (!on(state.covered)) {
        if (on(state.storm)) grip -= 0.02f;
        else if (on(state.raining)) grip -= 0.01f;
    }

    // Kept before anything can move the cab, as the place collide puts it back to.
    const float x0 = cab.x;
    const float y0 = cab.y;
    Controls in;
    // Measured once: the later steps all work with this starting speed, even after the velocity
    // has changed.
    const float carSpeed = speed(cab);

    readHeldActions(in, input, car);
    if (frame.simplifiedControls) applySimplifiedControls(in, carSpeed, state);
    handleReleasedAction(world, input, carSpeed);
    visitGarage(world);
    // Above 1.3 the accelerator is cut before the turbo step, so remaining boost can still push,
    // but none builds.
    if (carSpeed > 1.3f) in.throttle = 0;
    applyTurboAndFuel(in, carSpeed, largestBoost, step, state);
    steer(in, grip, carSpeed, step, input, world);
    applyTraction(in, grip, carSpeed, step, cab);
    accelerate(in, brakePower, carSpeed, step, car, cab);
    const double friction = std::pow(0.997, step);
    cab.vx = toSingle(cab.vx * friction);
    cab.vy = toSingle(cab.vy * friction);
    testPickupSpot(carSpeed, world);

    // Leaving the grid is handled before the collision test, which then looks around the home spot
    // instead.
    if (cab.x >= 1024.0f || cab.y >= 1024.0f || cab.x <= 0.0f || cab.y <= 0.0f) {
        putOnHomeSpot(world);
        showMessage(state, "you wrecked your cab!");
    }
    collide(carSpeed, x0, y0, step, world);
    // The crash plays once: off again as soon as the player has sounded it.
    if (channel(world, 6).startMarker >= 1.0) channel(world, 6).keyOn = 0;
    cab.x = toSingle(cab.x + cab.vx * step);
    cab.y = toSingle(cab.y + cab.vy * step);
    feedSound(carSpeed, world);
    paintSkidMarks(carSpeed, world);
}
