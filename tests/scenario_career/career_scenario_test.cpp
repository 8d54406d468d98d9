// A whole career through the headless backend: a new career in slot 2, work (a delivery on the
// test avenue, then home with the guidance), buy fuel, upgrade, save and exit; then the program
// "restarts" and resumes slot 2 with the same money, stars, stages and time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>

#include "garage/garage.h"
#include "shell/career.h"
#include "garage/save_slot.h"
#include "scenario_arcade/scenario_fixture.h"
#include "settings/private_folder.h"
#include "vehicles/cab.h"

namespace {

constexpr int32_t keyEsc = 1, keyEnter = 28, keyS = 31, keyH = 35;
constexpr int32_t keyUp = 72, keyLeft = 75, keyRight = 77, keyDown = 80;

// Drives the cab with the real keys, one decision per presented frame: to the nearest spot on the
// avenue, to its destination, then home with the guidance set.
struct Driver {
    const TestGame& run;
    std::set<int32_t> held;
    uint64_t frames = 0;
    int32_t spot = 0;
    bool sawDrive = false;
    bool driveOver = false;
    int32_t moneyAtHome = 0;
    int32_t tripsAtHome = 0;

    void hold(int32_t scancode, bool wanted) {
        if (wanted && !held.count(scancode)) {
            headless::pressKey(scancode);
            held.insert(scancode);
        } else if (!wanted && held.count(scancode)) {
            headless::releaseKey(scancode);
            held.erase(scancode);
        }
    }
    void releaseAll() {
        for (int32_t scancode : std::set<int32_t>(held)) hold(scancode, false);
    }

    static bool onAvenue(const Pose& point) {
        return point.x > scenario::avenueLeft + 2 && point.x < scenario::avenueRight - 2 && point.y > 40 &&
               point.y < 1000;
    }
    int32_t chooseSpot() const {
        const SessionState& session = run.session;
        const Pose& cab = run.cab;
        int32_t best = 0;
        float bestDistance = 1e9f;
        for (int32_t i = 1; i <= 8; ++i) {
            const PickupSpot& candidate = session.pickups[i - 1];
            if (!onAvenue(candidate.pickupPoint) || !onAvenue(candidate.destination)) continue;
            float distance = std::fabs(candidate.pickupPoint.y - cab.y);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        return best;
    }

    void steerTo(float targetX, float targetY) {
        const Pose& cab = run.cab;
        const double dx = targetX - cab.x;
        const double dy = targetY - cab.y;
        const double distance = std::hypot(dx, dy);
        double wanted = std::atan2(dy, dx) * 1800.0 / M_PI;
        double diff = std::remainder(wanted - cab.angle, 3600.0);
        if (std::fabs(diff) > 1700.0) diff = 1800.0; // turning round: over the wide side
        hold(keyRight, diff > 20.0);
        hold(keyLeft, diff < -20.0);
        double speedWanted = distance < 2.5 ? 0.0 : std::fabs(diff) > 300.0 ? 0.22 : std::min(0.5, 0.03 * distance);
        const double now = speed(cab);
        hold(keyUp, now < speedWanted - 0.02);
        hold(keyDown, now > speedWanted + 0.03);
    }

    void onPresent() {
        const SessionState& session = run.session;
        if (!session.running) {
            if (sawDrive && !driveOver) {
                driveOver = true;
                releaseAll();
            }
            return;
        }
        sawDrive = true;
        ++frames;
        // The engine: S pressed and released until it runs (keys during the reveal are dropped).
        if (!session.car.engineOn) {
            hold(keyS, frames % 4 < 2);
            return;
        }
        hold(keyS, false);
        if (spot == 0) spot = chooseSpot();
        ASSERT_NE(spot, 0) << "the test avenue has no spot to serve";
        if (session.currentTrip > 0) {
            const Pose& to = session.pickups[session.currentTrip - 1].destination;
            steerTo(to.x, to.y);
        } else if (session.totalTrips == 0) {
            const Pose& at = session.pickups[spot - 1].pickupPoint;
            steerTo(at.x, at.y);
        } else {
            hold(keyH, !session.car.gpsHome && frames % 2 == 0);
            moneyAtHome = session.score;
            tripsAtHome = session.totalTrips;
            steerTo(run.city.homeX, run.city.homeY);
        }
    }
};

void tapAt(double& at, int32_t scancode, double gap = 1.0) {
    at += gap;
    headless::tapKeyAt(at, scancode);
}

void startCareerGame(TestGame& run) {
    scenario::startGame(run, 320, 200, 17);
    buildGarageEntries(run.art);
    run.game->career.cityBuilder = scenario::buildAvenueCareerCity;
    run.session = SessionState{};
    run.session.dashboardHeight = 68;
    // A driver that loses its way ends the test instead of running for ever.
    headless::setTimeLimit(headless::nowSeconds() + 600);
}

TEST(CareerScenario, WorkUpgradeSaveAndResume) {
    std::remove(slotFileName(2).c_str());
    TestGame first;
    startCareerGame(first);
    const SessionState& session = first.session;
    Driver driver{first};
    headless::setPresentHook([&driver] { driver.onPresent(); });

    // Slot menu: down to "save 2", select; in the garage, select "Go to work".
    double at = headless::nowSeconds() + 2.0;
    tapAt(at, keyDown);
    tapAt(at, keyEnter);
    tapAt(at, keyEnter, 5.0);
    // Back in the garage after the drive the player buys fuel, enters the code, buys turbo stage 2
    // and leaves; these keys are put in once the drive is over.
    headless::setPresentHook([&driver] {
        bool wasOver = driver.driveOver;
        driver.onPresent();
        if (driver.driveOver && !wasOver) {
            double later = headless::nowSeconds() + 5.0;
            for (int i = 0; i < 5; ++i) tapAt(later, keyRight);
            tapAt(later, keyEnter);
            for (int32_t key : {keyRight, keyRight, keyUp, keyLeft, keyDown, keyLeft, keyUp, keyDown})
                tapAt(later, key);
            for (int i = 0; i < 6; ++i) tapAt(later, keyLeft);
            tapAt(later, keyEnter);
            tapAt(later, keyEsc);
        }
    });
    runCareer(*first.game);
    headless::setPresentHook({});

    ASSERT_TRUE(driver.driveOver) << "the career drive never ended at the garage";
    EXPECT_EQ(driver.tripsAtHome, 1);
    EXPECT_GT(driver.moneyAtHome, 0) << "the delivery paid";
    EXPECT_EQ(session.mode, 2);
    EXPECT_EQ(session.car.fuelUsed, 0.0f) << "the tank was filled";
    EXPECT_EQ(session.car.turboStage, 2);
    EXPECT_EQ(session.totalStars, 99);
    EXPECT_EQ(session.totalTrips, 20);
    EXPECT_EQ(session.score, 10000 - 400);
    EXPECT_GT(session.clockMinutes * 60 + session.clockSeconds, 10.0f) << "the career clock counted up";

    CareerSave saved;
    ASSERT_EQ(loadSlot(2, saved), SlotLoad::Loaded);
    const SessionState before = session;

    // A new start of the program: nothing in memory, the slot on disk.
    TestGame second;
    startCareerGame(second);
    at = headless::nowSeconds() + 2.0;
    tapAt(at, keyDown);
    tapAt(at, keyEnter);
    tapAt(at, keyEsc, 5.0);
    runCareer(*second.game);

    const SessionState& resumed = second.session;
    EXPECT_EQ(resumed.score, before.score);
    EXPECT_EQ(resumed.totalStars, before.totalStars);
    EXPECT_EQ(resumed.totalTrips, before.totalTrips);
    EXPECT_EQ(resumed.topSpeed, before.topSpeed);
    EXPECT_EQ(resumed.clockMinutes, before.clockMinutes);
    EXPECT_EQ(resumed.clockSeconds, before.clockSeconds);
    EXPECT_EQ(resumed.car.turboStage, before.car.turboStage);
    EXPECT_EQ(resumed.car.brakeStage, before.car.brakeStage);
    EXPECT_EQ(resumed.car.bodyDamage, before.car.bodyDamage);
    EXPECT_EQ(resumed.car.brakeDamage, before.car.brakeDamage);
    EXPECT_EQ(resumed.car.fuelUsed, before.car.fuelUsed);
    std::remove(slotFileName(2).c_str());
}

} // namespace
