// The saves' export and import as the start-up registered them.
#include "platform/saves_transfer.h"

namespace {

struct Registered {
    SavesExporter exporter = nullptr;
    SavesImporter importer = nullptr;
};

Registered registered;

// The page's buttons are there while the program is still reading the stored files in.
constexpr const char* kStarting = "the game is still starting; try again in a moment";

} // namespace

void setSavesTransfer(SavesExporter exporter, SavesImporter importer) {
    registered.exporter = exporter;
    registered.importer = importer;
}

SavesExport exportSaves() {
    if (registered.exporter == nullptr) return {{}, kStarting};
    return registered.exporter();
}

SavesImport importSaves(const uint8_t* data, size_t length) {
    if (registered.importer == nullptr) return {SavesImport::Refused, std::string("not imported: ") + kStarting};
    return registered.importer(data, length);
}
