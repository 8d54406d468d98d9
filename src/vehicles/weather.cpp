// The world update: temperatures, rain and storms, lightning, wipers, drops and shards.
#include "vehicles/weather.h"

#include <cmath>

#include "core/city_map.h"
#include "core/numeric.h"
#include "core/pose.h"
#include "core/random_table.h"
#include "sound/sound_state.h"
#include "trips/trips.h"
#include "vehicles/cab.h"
#include "vehicles/grid_cells.h"

namespace {

// Runs the parts of the world that follow the cab, with worldUpdate calling the steps in a fixed
// order. Raindrops and crash shards share one ring of 128 windshield slots: rainOnGlass and
// throwShards fill it through takeSlot, and moveDrops moves and empties it. Flags are -1 for on
// and 0 for off. Random choices draw from the shared table, so adding or dropping a draw changes
// the ones after it.
constexpr float pi = 3.14159f;
constexpr int32_t dropSlots = 128;
constexpr int32_t stormCellTries = 10000;

bool on(int8_t flag) { return flag != 0; }

int32_t windshieldHeight(const SessionState& state, const DriveFrame& frame) {
    return frame.screenHeight - state.dashboardHeight;
}

void moveWipers(SessionState& state, double step) {
    const CarState& car = state.car;
    if (!on(car.wipersOn) || !on(car.engineOn) || car.bodyDamage >= 0.5f) return;
    state.wiperAngle = toSingle(state.wiperAngle + step * state.wiperDirection * 0.04);
    const float turns = state.wiperAngle / pi;
    // The blade sweeps between pi and 2 pi, which is turns 1 to 2. A step past either end flips
    // the direction and is undone by an equal step back, so the angle returns into range. At step
    // 1 a sweep takes about 79 steps.
    if (turns < 1.0f || turns > 2.0f) {
        state.wiperDirection = -state.wiperDirection;
        state.wiperAngle = toSingle(state.wiperAngle + step * state.wiperDirection * 0.04);
    }
}

// Half of the drops per frame, alternating odd and even slots.
void moveDrops(DriveWorld& world, const DriveFrame& frame) {
    SessionState& state = world.session;
    const double step = frame.step;
    Pose blade;
    turn(blade, toSingle(std::fmod(state.wiperAngle / pi * 180.0f, 360.0f)), world.angles);
    const int32_t tolerance = wipeTolerance(frame.fps);
    const float cabSpeed = speed(world.cab);
    const float width = static_cast<float>(frame.screenWidth);
    const float height = static_cast<float>(windshieldHeight(state, frame));
    // Slot numbers start at 1: an even frameCounter takes 1, 3 up to 127, an odd one 2, 4 up to
    // 128.
    for (int32_t i = static_cast<int32_t>(state.frameCounter % 2) + 1; i <= dropSlots; i += 2) {
        WindshieldDrop& drop = state.drops[i - 1];
        if (!on(drop.active)) continue;
        // Kinds 1 and 2 slide along their heading faster as the cab speeds up, and also sink
        // slowly. Kind 5, a shard, falls straight down. The storm kinds 3 and 4 match neither
        // branch and stay put until wiped or overwritten.
        if (drop.dropKind == 1 || drop.dropKind == 2) {
            advance(drop.pose, toSingle(cabSpeed * drop.pose.zRate * step), world.angles);
            drop.pose.y = toSingle(drop.pose.y + step * 0.2);
        } else if (drop.dropKind == 5) {
            drop.pose.y = toSingle(drop.pose.y + step * 1.0);
        }
        if (drop.pose.x < 0 || drop.pose.y < 0 || drop.pose.x > width || drop.pose.y > height) {
            drop.active = 0;
        } else if (std::fabs(drop.pose.angle - blade.angle) <= static_cast<float>(tolerance)) {
            // The blade wipes at its resting angle too.
            drop.active = 0;
        }
    }
}

void decideWeather(DriveWorld& world, const DriveFrame& frame) {
    SessionState& state = world.session;
    RandomTable& table = world.random;
    if (frame.weather) {
        state.weatherSeconds += 1;
        if (state.weatherSeconds >= state.weatherPeriod) {
            state.weatherSeconds = 0;
            state.weatherPeriod = floorToInt(next(table) * 30.0f) + 15;
            if (chance(table, 4)) {
                state.raining = -1;
                // A storm is drawn only once rain has been, so storm is never set here without
                // raining.
                state.storm = chance(table, 4) ? -1 : 0;
            } else {
                state.raining = 0;
                state.storm = 0;
            }
        }
    }
    // The lightning test keeps a new flash from restarting one that is still lit.
    if (on(state.raining) && !on(state.lightning) && !frame.daytime) {
        if (chance(table, 20)) {
            state.lightning = -1;
            state.lightningTime = 0.25f;
        }
    }
    timeWarning(state, world.sound);
}

WindshieldDrop& takeSlot(SessionState& state) {
    // An index outside 1 to 128 starts the ring again at 1. The slot is handed out even if its
    // drop is still active, so when the ring is full new drops replace the oldest.
    if (state.nextDrop < 1 || state.nextDrop > dropSlots) state.nextDrop = 1;
    WindshieldDrop& drop = state.drops[state.nextDrop - 1];
    state.nextDrop = state.nextDrop == dropSlots ? 1 : state.nextDrop + 1;
    return drop;
}

// Storm rain darkens a random open cell within 32 cells of the cab.
void markStormCell(DriveWorld& world) {
    const Pose& cab = world.cab;
    for (int32_t tries = 0; tries < stormCellTries; ++tries) {
        const int32_t x = roundHalfEven(floorToInt(next(world.random) * 64.0f) - 32 + cab.x);
        const int32_t y = roundHalfEven(floorToInt(next(world.random) * 64.0f) - 32 + cab.y);
        // Both coordinates are kept within 1 to 1022, which is why the pointer from gridCell is
        // used below without a null test.
        if (x > 0 && x < 1023 && y > 0 && y < 1023) {
            uint32_t* cell = gridCell(world.city, x, y);
            if (isOpen(*cell)) setKind(*cell, 0);
            // The first cell on the grid ends the search even if it was not open, so a storm drop
            // darkens at most one cell.
            return;
        }
    }
}

void rainOnGlass(DriveWorld& world, const DriveFrame& frame) {
    SessionState& state = world.session;
    RandomTable& table = world.random;
    const double step = frame.step;
    const int32_t screenWidth = frame.screenWidth;
    if (!on(state.raining) || on(state.covered)) return;
    // A drop falls when d is below step / 4: below 0.25 at step 1, below 0.5 at step 2. The rain
    // thus follows time rather than frame rate, up to one drop per frame from step 4 on.
    const float d = next(table);
    // A frame of no measurable length lets no drop fall.
    if (step <= 0 || d * 4.0 / step >= 1.0) return;
    const int32_t height = windshieldHeight(state, frame);
    WindshieldDrop& drop = takeSlot(state);
    stir(table);
    const int32_t x = floorToInt(next(table) * screenWidth);
    stir(table);
    const int32_t y = floorToInt(next(table) * height);
    drop.pose.x = static_cast<float>(x);
    drop.pose.y = static_cast<float>(y);
    drop.pose.zRate = next(table) + 1.0f;
    drop.active = -1;
    drop.dropKind = static_cast<int8_t>(floorToInt(next(table) * 2.0f) + 1);
    drop.pose.angle = 0;
    // The heading points from the bottom centre of the glass to the drop, so drops slide up and
    // outwards. On a screen 320 wide, a drop at x 160 above the bottom edge gets -90 degrees,
    // straight up.
    const double heading = std::atan2(static_cast<double>(y - height), x - screenWidth / 2.0);
    turn(drop.pose, toSingle(heading / pi * 180.0), world.angles);
    if (on(state.storm)) {
        // Kinds 1 and 2 become 3 and 4, which moveDrops leaves in place.
        drop.dropKind = static_cast<int8_t>(drop.dropKind + 2);
        markStormCell(world);
    }
}

void throwShards(DriveWorld& world, const DriveFrame& frame) {
    SessionState& state = world.session;
    RandomTable& table = world.random;
    const int32_t screenWidth = frame.screenWidth;
    if (!on(state.crashed)) return;
    const int32_t count = floorToInt(next(table) * 7.0f) + 3;
    stir(table);
    const int32_t height = windshieldHeight(state, frame);
    const int32_t cx = roundHalfEven(next(table) * screenWidth);
    const int32_t cy = roundHalfEven(next(table) * height);
    const int32_t spread = roundHalfEven(screenWidth * 0.25);
    for (int32_t i = 0; i < count; ++i) {
        WindshieldDrop& shard = takeSlot(state);
        // Shards scatter over a square around one random centre: at width 320 the spread is 80, so
        // they start from 40 left of it. Those beyond the glass are cleared by moveDrops.
        shard.pose.x = static_cast<float>(floorToInt(next(table) * spread) + cx - spread / 2);
        shard.pose.y = static_cast<float>(floorToInt(next(table) * spread) + cy - spread / 2);
        shard.pose.zRate = 0;
        shard.active = -1;
        shard.dropKind = 5;
        shard.pose.angle = 0;
        turn(shard.pose, 0.0f, world.angles);
    }
    // Clearing the flag gives one burst for each crash instead of one every frame.
    state.crashed = 0;
}

} // namespace

int32_t wipeTolerance(float fps) {
    // Before the first measurement the counter reads 0 fps while the frame scale says 50.
    if (!(fps > 0.0f)) fps = 50.0f;
    // Slower frames move the blade further, so the band widens. At 50 fps the blade turns about 23
    // tenths a frame and a slot is looked at every second frame; the tolerance of 60 covers that
    // gap of 46. The cap of 3600 is a full circle.
    const double tolerance = 50.0 * 60.0 / fps;
    return tolerance >= 3600.0 ? 3600 : roundHalfEven(tolerance);
}

void resetWeather(SessionState& state, RandomTable& table) {
    state.nextDrop = 1;
    state.lightningTime = 0;
    state.lightning = 0;
    state.covered = 0;
    state.crashed = 0;
    for (WindshieldDrop& drop : state.drops) {
        drop.dropKind = 1;
        drop.pose = Pose{};
        drop.active = 0;
    }
    state.raining = 0;
    state.storm = 0;
    state.weatherSeconds = 0;
    state.weatherPeriod = floorToInt(next(table) * 30.0f) + 15;
    // A new drive starts without the last drive's message or star banner.
    state.messageTime = 0;
    state.ratingShowTime = 0;
}

void worldUpdate(DriveWorld& world, const DriveFrame& frame) {
    SessionState& state = world.session;
    const Pose& cab = world.cab;
    const double step = frame.step;
    // Temperatures come before the wipers, so an engine that overheats stops them in the same
    // frame.
    updateEngineTemperatures(state, cab, step);
    moveWipers(state, step);
    moveDrops(world, frame);
    if (on(state.secondTick)) decideWeather(world, frame);
    endTimeWarningBeep(world.sound);
    const uint32_t* under = gridCell(world.city, roundHalfEven(cab.x), roundHalfEven(cab.y));
    // This must be set before rainOnGlass, which lets no drop fall under a roof. A cab off the
    // grid counts as uncovered.
    state.covered = (under != nullptr && isRoofed(*under)) ? -1 : 0;
    rainOnGlass(world, frame);
    throwShards(world, frame);
    updateGuidanceTarget(state, cab);
}
