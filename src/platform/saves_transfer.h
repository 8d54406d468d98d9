// Export and import of the game's saved files, for a backend whose player has no folder to copy
// them from (the browser's "Export saves" and "Import saves"): the start-up registers the game's
// procedures, which know the files, and the backend calls them through here.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A saves file made of the run folder's saved files (empty when none was made), and one line
// for the player on what it holds or why there is none.
struct SavesExport {
    std::vector<uint8_t> file;
    std::string line;
};

// What became of a saves file handed to the game, and one line for the player on it: Refused
// wrote nothing; PartlyImported wrote some of its files before one could not be written.
struct SavesImport {
    enum Outcome { Refused, Imported, PartlyImported } outcome = Refused;
    std::string line;
};

using SavesExporter = SavesExport (*)();
using SavesImporter = SavesImport (*)(const uint8_t* data, size_t length);

// Installs the game's export and import; nullptr takes them away.
void setSavesTransfer(SavesExporter exporter, SavesImporter importer);
// The registered export; before one is registered, no file and a line saying the game is starting.
SavesExport exportSaves();
// The registered import; before one is registered, refused with a line saying the game is starting.
SavesImport importSaves(const uint8_t* data, size_t length);
