// Trip rules: fares, seconds bought, stars, parcels, complaints, payout and the nearest spot.
#include <cmath>
#include "trip_fixture.h"
#include "shell/score_screen.h"
#include "garage/career_stats.h"
#include "shell/drive_setup.h"
#include "vehicles/cab.h"

TEST_F(TripTest, SpotSetUpGivesEightSpotsWithFairFaresOnFreePoints) {
    city.homeX = 512;
    city.homeY = 512;
    // A walled band: free points must keep their 9 x 9 area out of it.
    for (int x = 0; x < cityCells; ++x)
        for (int y = 500; y < 524; ++y) mapCell(city, x, y) = 0x0107;
    // Runs the real set-up over the two spots the fixture placed by hand, so all eight records
    // checked below come from setupDrive and the randomly seeded tables.
    setupDrive(*game);
    for (const PickupSpot& spot : session.pickups) {
        double dx = spot.destination.x - spot.pickupPoint.x, dy = spot.destination.y - spot.pickupPoint.y;
        // The fare is 0.15 per cell of straight-line distance, rounded down, so it can be
        // recomputed from the two points alone.
        EXPECT_EQ(spot.fare, static_cast<int64_t>(std::floor(0.15 * std::sqrt(dx * dx + dy * dy))));
        EXPECT_GE(spot.fare, 40);
        EXPECT_GE(spot.passengerType, 1);
        EXPECT_LE(spot.passengerType, 10);
        // Flags in these records are -1 for true, so the courier flag is compared with 0 before it
        // is matched against type 10, the parcel type.
        EXPECT_EQ(spot.courier != 0, spot.passengerType == 10);
        EXPECT_FALSE(spot.done);
        EXPECT_FALSE(spot.greeting.empty());
        for (const Pose* point : {&spot.pickupPoint, &spot.destination}) {
            // A 9 x 9 area reaches four cells each way from its point. With the band on rows 500
            // to 523, a point at y = 495 still fits (495 + 4 = 499) and the next one below the
            // band is at 528.
            EXPECT_TRUE(point->y + 4 < 500 || point->y - 4 >= 524) << point->x << "," << point->y;
            // The same four-cell reach keeps the area on the map: 4 - 4 = 0 and 1019 + 4 = 1023.
            EXPECT_GE(point->x, 4);
            EXPECT_LE(point->x, 1019);
        }
    }
    // Spots are numbered from 1, so 0 stands for no trip and no nearest spot.
    EXPECT_EQ(session.currentTrip, 0);
    EXPECT_EQ(session.nearestPickup, 0);
    EXPECT_TRUE(session.car.minimapZoom);
    EXPECT_FALSE(session.car.mapView);
    EXPECT_FALSE(session.car.gpsHome);
}

TEST_F(TripTest, FareRuleAtTheFortyPointBoundary) {
    struct Case {
        double distance;
        int64_t fare;
    };
    // 266 x 0.15 = 39.9 is cut to 39, while 267 x 0.15 = 40.05 gives 40. That makes 267 the
    // shortest whole distance that meets the minimum fare of 40 the set-up test demands.
    for (Case c : {Case{266, 39}, Case{267, 40}, Case{1000, 150}}) {
        EXPECT_EQ(fareBetween(100, 100, static_cast<float>(100 + c.distance), 100), c.fare) << c.distance;
    }
}

TEST_F(TripTest, PickupLoadsThePassengerAndMarksOnlyTheDestination) {
    pickUp(1);
    EXPECT_EQ(session.currentTrip, 1);
    EXPECT_EQ(session.meter, 50);
    EXPECT_EQ(session.tripStars, 5);
    EXPECT_FLOAT_EQ(session.smoothedSpeed, 0.65f);
    // The preferred speed is drawn from the random table, so only its range is fixed: 0.3
    // included, 0.8 excluded.
    EXPECT_GE(session.preferredSpeed, 0.3f);
    EXPECT_LT(session.preferredSpeed, 0.8f);
    EXPECT_EQ(session.message.view(), "hello 1");
    EXPECT_FLOAT_EQ(session.messageTime, 300);
    // The ring: (x +- 3..4, y +- 1..4) with the middle of each side open.
    EXPECT_TRUE(pickupFlag(303, 101));
    // For the destination (300, 100) this is the far corner at offsets -4, -4; the check above it
    // is at +3, +1.
    EXPECT_TRUE(pickupFlag(296, 96));
    EXPECT_FALSE(pickupFlag(300, 100));
    // Offset +4, 0 lies on the ring's side but in its open middle. The next check, at +2, +2, lies
    // inside the ring.
    EXPECT_FALSE(pickupFlag(304, 100));
    EXPECT_FALSE(pickupFlag(302, 102));
    EXPECT_FALSE(pickupFlag(103, 101)) << "the pickup square is cleared";
    EXPECT_FALSE(pickupFlag(603, 601)) << "other waiting squares are cleared while a passenger rides";
}

TEST_F(TripTest, PickupAtASpotAlreadyDoneDoesNothing) {
    // Any nonzero value marks a spot as done; pickUp must then leave both the trip number and the
    // meter untouched.
    session.pickups[0].done = -1;
    pickUp(1);
    EXPECT_EQ(session.currentTrip, 0);
    EXPECT_EQ(session.meter, 0);
}

TEST_F(TripTest, SecondsBoughtAtPickupAndDropOff) {
    struct Case {
        int mode;
        int64_t fare;
        int crashes;
        float afterPickup;
        float afterDropOff;
    };
    // In mode 1 a pickup buys a fifth of the fare in whole seconds, and a delivery five seconds
    // per star left. Fare 100 gives 20, then two crashes leave 3 stars, so 20 + 15 = 35. Fare 49
    // gives 9, not 9.8, then 9 + 25 = 34. Mode 2 buys nothing.
    for (Case c : {Case{1, 100, 2, 20, 35}, Case{1, 49, 0, 9, 34}, Case{2, 100, 2, 0, 0}}) {
        // The rows share one fixture object, so without this call the spot finished by one row
        // would refuse the pickup of the next.
        SetUp();
        session.mode = static_cast<int8_t>(c.mode);
        session.clockSeconds = 0;
        session.pickups[0].fare = c.fare;
        pickUp(1);
        EXPECT_FLOAT_EQ(session.clockSeconds, c.afterPickup) << c.fare;
        for (int i = 0; i < c.crashes; ++i) passengerCollision();
        dropOff(1);
        EXPECT_FLOAT_EQ(session.clockSeconds, c.afterDropOff) << c.fare;
    }
}

TEST_F(TripTest, StarsAfterCrashesAndComplaints) {
    struct Case {
        int crashes;
        int complaints;
        int delivered;
    };
    // Each crash and each complaint costs one of the five stars: 2 crashes and 1 complaint leave
    // 2. The last two rows would reach -1 and check that the count stops at 0.
    for (Case c : {Case{0, 0, 5}, Case{2, 1, 2}, Case{5, 1, 0}, Case{3, 3, 0}}) {
        SetUp();
        session.totalStars = 7;
        pickUp(1);
        for (int i = 0; i < c.crashes; ++i) passengerCollision();
        for (int i = 0; i < c.complaints; ++i) {
            // A complaint is allowed once messageTime is down to -300. Setting it before each call
            // spares the 600 frames it takes to fall there from 300.
            session.messageTime = -300;
            comfortCheck(session, 4);
        }
        dropOff(1);
        EXPECT_EQ(session.tripStars, c.delivered) << c.crashes << " crashes";
        // Starting from 7 shows that the delivery adds to the career total instead of replacing
        // it.
        EXPECT_EQ(session.totalStars, 7 + c.delivered);
        EXPECT_EQ(session.totalTrips, 1);
        EXPECT_TRUE(session.pickups[0].done);
        EXPECT_EQ(session.message.view(), "bye 1");
        EXPECT_FLOAT_EQ(session.ratingShowTime, 450);
    }
}

TEST_F(TripTest, ACrashBreaksAParcelUnpaidAndUncounted) {
    pickUp(2);
    // Parcels have no speed preference; -1 lies outside the 0.3 to 0.8 range passengers get.
    EXPECT_FLOAT_EQ(session.preferredSpeed, -1.0f);
    passengerCollision();
    EXPECT_EQ(session.message.view(), "ouch 2");
    // The crash itself ends the trip, with no call to dropOff, and the fare of 45 on the meter is
    // lost.
    EXPECT_EQ(session.currentTrip, 0);
    EXPECT_TRUE(session.pickups[1].done);
    EXPECT_EQ(session.meter, 0);
    EXPECT_EQ(session.tripStars, 0);
    EXPECT_EQ(session.totalTrips, 0);
    EXPECT_EQ(session.totalStars, 0);
    EXPECT_TRUE(pickupFlag(103, 101)) << "the waiting squares come back";
    EXPECT_FALSE(pickupFlag(903, 601));
}

TEST_F(TripTest, ParcelsNeverComplain) {
    pickUp(2);
    // Far past the -300 limit, so the quiet time cannot be what holds the complaint back; the
    // speeds of 9 and -9 are also well beyond the 4 that upsets a passenger.
    session.messageTime = -1000;
    comfortCheck(session, 9);
    comfortCheck(session, -9);
    EXPECT_EQ(session.tripStars, 5);
    EXPECT_EQ(session.message.view(), "hello 2");
}

TEST_F(TripTest, ComplaintsNeedABadSpeedAndTwelveQuietSeconds) {
    struct Case {
        int m;
        const char* line;
        int stars;
    };
    // The limit lies between 3 and 4 in both directions, positive meaning too fast and negative
    // too slow.
    for (Case c : {Case{4, "fast 1", 4}, Case{-4, "slow 1", 4}, Case{3, "hello 1", 5}, Case{-3, "hello 1", 5}}) {
        SetUp();
        pickUp(1);
        frames(599); // 300 - 599 = -299: one step short of the quiet time
        comfortCheck(session, c.m);
        EXPECT_EQ(session.tripStars, 5) << c.m;
        // This frame brings messageTime to exactly -300. The 600 frames since the pickup make
        // twelve seconds, as the clock moves 0.02 seconds a frame at scale 1.0.
        frames(1);
        comfortCheck(session, c.m);
        EXPECT_EQ(session.message.view(), c.line) << c.m;
        EXPECT_EQ(session.tripStars, c.stars) << c.m;
    }
}

TEST_F(TripTest, DriveClockRunsDownAcrossMinutesAndStopsAtZero) {
    session.clockMinutes = 1;
    // One frame takes 0.02 seconds, so 0.01 falls to -0.01 and a minute is borrowed: 0:59.99. The
    // tick is set because a whole second was crossed; the next frame, to 59.97, crosses none.
    session.clockSeconds = 0.01f;
    frames(1);
    EXPECT_EQ(session.clockMinutes, 0);
    EXPECT_NEAR(session.clockSeconds, 59.99f, 1e-4);
    EXPECT_TRUE(session.secondTick);
    frames(1);
    EXPECT_FALSE(session.secondTick);
    EXPECT_TRUE(session.running);
    // With no minute left to borrow, 0.015 - 0.02 is held at 0 and the drive stops running.
    session.clockSeconds = 0.015f;
    frames(1);
    EXPECT_EQ(session.clockMinutes, 0);
    EXPECT_FLOAT_EQ(session.clockSeconds, 0);
    EXPECT_FALSE(session.running);
    // The frame that stops the drive is counted too.
    EXPECT_EQ(session.frameCounter, 3u);
}

TEST_F(TripTest, CareerClockCountsUpAndCarriesAMinute) {
    session.mode = 2;
    session.clockMinutes = 4;
    // 59.99 + 0.02 = 60.01, which carries into 5:00.01.
    session.clockSeconds = 59.99f;
    frames(1);
    EXPECT_EQ(session.clockMinutes, 5);
    EXPECT_NEAR(session.clockSeconds, 0.01f, 1e-4);
}

TEST_F(TripTest, MeterPaysOutAfterDeliveryAndCountsHalfAtTimeUp) {
    session.pickups[0].fare = 150;
    pickUp(1);
    frames(20);
    EXPECT_EQ(session.score, 0) << "no payout while the passenger rides";
    dropOff(1);
    // After delivery, updateDriveClock moves one unit a frame from the meter to the score, so 50
    // frames split the fare of 150 into 50 paid and 100 waiting.
    frames(50);
    EXPECT_EQ(session.score, 50);
    EXPECT_EQ(session.meter, 100);
    // Half of the 100 still on the meter, plus 5 for each of the five stars kept.
    EXPECT_EQ(driveBonus(session), 50 + 5 * 5);
    // More frames than the 100 units left, to show that the payout ends at an empty meter and does
    // not go below it.
    frames(200);
    EXPECT_EQ(session.score, 150);
    EXPECT_EQ(session.meter, 0);
}

TEST_F(TripTest, NearestWaitingSpotWithTheLowerNumberOnATie) {
    cab.x = 350;
    cab.y = 350;
    placeSpot(1, 100, 350, 900, 900, 50, 1); // 250 away
    placeSpot(2, 350, 100, 900, 900, 50, 1); // 250 away
    updateGuidanceTarget(session, cab);
    EXPECT_EQ(session.nearestPickup, 1);
    // Spots already done drop out of the search. The fixture marks 3 to 8 as done, so once spots 1
    // and 2 are done too the answer is 0.
    session.pickups[0].done = -1;
    updateGuidanceTarget(session, cab);
    EXPECT_EQ(session.nearestPickup, 2);
    session.pickups[1].done = -1;
    updateGuidanceTarget(session, cab);
    EXPECT_EQ(session.nearestPickup, 0);
}

TEST_F(TripTest, GuidanceTargetAndItsLabel) {
    city.homeX = 40;
    city.homeY = 50;
    struct Case {
        int aboard;
        bool gpsHome;
        int nearest;
        float x;
        const char* label;
    };
    session.pickups[0].fare = 250;
    session.pickups[1].fare = 101;
    // The rows fix the priority: a passenger or parcel aboard beats the way home, which beats the
    // nearest spot. Waiting spots are labelled by fare, 250 being very long and 101 just over the
    // limit for long.
    for (Case c : {Case{1, true, 2, 300, "drop off"},
                   Case{2, false, 1, 900, "don't crash!"},
                   Case{0, true, 2, 40, "garage"},
                   Case{0, false, 1, 100, "very long trip"},
                   Case{0, false, 2, 600, "long courier"}}) {
        // Set directly instead of through pickUp, so that no row changes the spots or their fares
        // for the next.
        session.currentTrip = c.aboard;
        session.car.gpsHome = c.gpsHome ? -1 : 0;
        session.nearestPickup = c.nearest;
        GuidanceTarget target = guidanceTarget(session, city);
        EXPECT_TRUE(target.shown);
        EXPECT_FLOAT_EQ(target.x, c.x);
        EXPECT_EQ(target.label, c.label);
    }
    session.currentTrip = 0;
    session.car.gpsHome = 0;
    session.nearestPickup = 0;
    EXPECT_FALSE(guidanceTarget(session, city).shown);
    // Both limits belong to the lower class: 200 is still long and 100 still short.
    EXPECT_EQ(lengthClass(200), "long");
    EXPECT_EQ(lengthClass(100), "short");
}

TEST_F(TripTest, WarningBeepsOnEachOfTheLastTenSeconds) {
    SoundChannel& beep = sound.channels[4];
    struct Case {
        int mode;
        int minutes;
        float seconds;
        bool tick;
        bool beeps;
    };
    // Only the first row beeps. Each of the others breaks one condition: more than ten seconds, a
    // minute left, no new second, or career mode, whose clock counts up.
    for (Case c : {Case{1, 0, 10.0f, true, true},
                   Case{1, 0, 10.5f, true, false},
                   Case{1, 1, 5.0f, true, false},
                   Case{1, 0, 5.0f, false, false},
                   Case{2, 0, 5.0f, true, false}}) {
        // Clears the key a beeping row left on, which would otherwise make the next row appear to
        // beep.
        beep = SoundChannel{};
        session.mode = static_cast<int8_t>(c.mode);
        session.clockMinutes = c.minutes;
        session.clockSeconds = c.seconds;
        session.secondTick = c.tick ? -1 : 0;
        timeWarning(session, sound);
        EXPECT_EQ(beep.keyOn != 0, c.beeps) << c.seconds;
    }
    beep.keyOn = -1;
    endTimeWarningBeep(sound);
    EXPECT_TRUE(beep.keyOn) << "not sounded yet";
    // A nonzero start marker shows that the note has begun. Until then the key stays on, or the
    // beep would be cut before it was heard.
    beep.startMarker = 1.0;
    endTimeWarningBeep(sound);
    EXPECT_FALSE(beep.keyOn);
}

TEST_F(TripTest, AverageRatingOnTheScoreScreen) {
    struct Case {
        int stars;
        int trips;
        const char* text;
    };
    // One decimal at most, and none for a whole number: 13 / 3 gives 4.3 and 10 / 2 gives 5. The
    // row without trips must give 0 instead of dividing by zero.
    for (Case c : {Case{13, 3, "4.3"}, Case{10, 2, "5"}, Case{0, 0, "0"}, Case{7, 2, "3.5"}, Case{1, 3, "0.3"}}) {
        EXPECT_EQ(averageRatingText(c.stars, c.trips), c.text) << c.stars << "/" << c.trips;
    }
}

TEST_F(TripTest, MessagesAreCutToTheirRecord) {
    // Longer than the 200 characters the record holds, so the rest must be dropped.
    showMessage(session, std::string(500, 'x'));
    EXPECT_EQ(session.message.size(), 200u);
}
