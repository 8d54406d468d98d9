// Fuzzes a career slot: any bytes on disk are loaded, and a career the loader accepts is used as
// the game would use it (statistics lines, garage offers, the clock read-outs, a few frames of
// the drive clock), which must never crash or overflow; a refused file is kept aside.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "core/session_state.h"
#include "garage/career_stats.h"
#include "garage/garage.h"
#include "garage/garage_offer.h"
#include "garage/save_slot.h"
#include "hud/segment_text.h"
#include "render/game_context.h"
#include "trips/trips.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The slots are read from the working directory: give the fuzzer a folder of its own.
    char folder[] = "/tmp/fuzz_career_XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0) std::abort();
    return 0;
}

namespace {

// The garage's entries, built once as the start-up builds them and only read after that.
const GameContext& garageArt() {
    static const GameContext art = [] {
        GameContext made;
        buildGarageEntries(made);
        return made;
    }();
    return art;
}

// Loads the bytes as slot 1 and, when the loader accepts them, plays the career through.
void loadAndUse(const uint8_t* data, size_t size) {
    const std::string name = slotFileName(1);
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file == nullptr) return;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    CareerSave save;
    const SlotLoad load = loadSlot(1, save);
    std::remove(name.c_str());
    std::remove((name + ".damaged").c_str());
    if (load == SlotLoad::Damaged || load == SlotLoad::DamagedInPlace) return;
    if (load != SlotLoad::Loaded) std::abort();

    // What was accepted saves back to a record that loads as the same career.
    const auto bytes = encodeCareer(save);
    CareerSave again;
    if (!decodeCareer(bytes.data(), bytes.size(), again) || encodeCareer(again) != bytes) std::abort();

    // Each accepted career goes into a session of its own.
    SessionState session;
    resetStatistics(session);
    careerIntoSession(save, session);
    (void)careerStatsLines(session);
    (void)averageRatingText(session.totalStars, session.totalTrips);
    for (const GarageEntry& entry : garageArt().garageEntries) (void)garageOffer(entry, session.car);

    // A career drive counts up; the frame scale runs from a normal frame to a long stall.
    session.mode = 2;
    for (double scale : {1.0, 0.5, 250.0, 3000.0}) {
        updateDriveClock(session, scale);
        if (clockText(session).size() > 16) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    loadAndUse(data, size);
    // The same bytes as a hand-edited save: right magic, version and checksum, so that every
    // value reaches the range checks and, when it passes them, the game.
    if (size >= careerSaveSize - 4) {
        uint8_t sealed[careerSaveSize];
        std::memcpy(sealed, data, careerSaveSize - 4);
        std::memcpy(sealed, "CBRX", 4);
        sealed[4] = static_cast<uint8_t>(careerSaveVersion & 0xFF);
        sealed[5] = static_cast<uint8_t>(careerSaveVersion >> 8);
        const uint32_t crc = crc32(sealed, careerSaveSize - 4);
        for (int i = 0; i < 4; ++i) sealed[careerSaveSize - 4 + i] = static_cast<uint8_t>(crc >> (8 * i));
        loadAndUse(sealed, sizeof sealed);
    }
    return 0;
}
