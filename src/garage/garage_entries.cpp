// The eleven hotspots of the workshop picture and what each one sells or does.
#include "garage/garage.h"
#include "core/session_state.h"

namespace {

// Fills the context's garage entries from one constant table, which ties each hotspot to a wear
// gauge, an upgrade stage or neither. garageOffer prices an entry by whichever of the two is set,
// and the garage screen applies it.
struct EntryRow {
    int32_t x, y;
    const char* label;
    int8_t gauge;
    int8_t CarState::*stage;
};

// The order is fixed: GarageScreen's selected is the row number counted from 1, and useEntry
// switches on 1, 3, 9 and 11 for the rows with their own action.
constexpr EntryRow entryRows[11] = {
    {86, 242, "Tune the radio", 0, nullptr},
    {128, 227, "Upgrade: turbo", 0, &CarState::turboStage},
    {167, 110, "Go to work", 0, nullptr},
    {174, 185, "Fix bodywork damage", 1, nullptr},
    {307, 174, "Upgrade: brake system", 0, &CarState::brakeStage},
    {332, 92, "Upgrade: radiator/cooling", 0, &CarState::radiatorStage},
    {345, 170, "Repair brake system", 2, nullptr},
    {389, 224, "Fill the tank", 3, nullptr},
    {426, 286, "View career stats", 0, nullptr},
    {510, 226, "Upgrade: racing tires", 0, &CarState::tireStage},
    {602, 59, "Save and exit", 0, nullptr},
};

} // namespace

void buildGarageEntries(GameContext& context) {
    for (GarageEntry& entry : context.garageEntries) entry = GarageEntry{};
    for (int i = 0; i < 11; ++i) {
        const EntryRow& row = entryRows[i];
        GarageEntry& entry = context.garageEntries[i];
        entry.hotspotX = row.x;
        entry.hotspotY = row.y;
        entry.label = row.label;
        entry.repairGauge = row.gauge;
        entry.upgradeStage = row.stage;
    }
}
