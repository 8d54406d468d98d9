// The page's "Export saves" and "Import saves": the saves file goes between the page and the
// game's registered export and import (platform/saves_transfer.h) through a buffer kept here, so
// the page needs no allocator of its own; the line for the player goes along with it. An export
// only reads files and runs at once; an import waits for the game's next turn (web_saves.h).
#include "platform/web/web_saves.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/saves_transfer.h"
#include "platform/web/web_page.h"

namespace {

struct Exchange {
    std::vector<uint8_t> bytes;
    std::string line;
    bool importWaiting = false;
};

Exchange& exchange() {
    static Exchange state;
    return state;
}

int32_t outcomeNumber(SavesImport::Outcome outcome) {
    switch (outcome) {
    case SavesImport::Refused: return 0;
    case SavesImport::Imported: return 1;
    case SavesImport::PartlyImported: return 2;
    }
    return 0;
}

} // namespace

void webSavesTurn() {
    Exchange& state = exchange();
    if (!state.importWaiting) return;
    state.importWaiting = false;
    // The bytes are the import's own from here: the page may hand over the next file meanwhile.
    const std::vector<uint8_t> bytes = std::move(state.bytes);
    state.bytes.clear();
    const SavesImport result = importSaves(bytes.data(), bytes.size());
    state.line = result.line;
    cabrolixSavesImported(outcomeNumber(result.outcome));
}

// Makes the saves file into the buffer; its length (0 when none was made: the line says why).
extern "C" EMSCRIPTEN_KEEPALIVE int32_t cabrolixSavesExport() {
    SavesExport made = exportSaves();
    exchange().bytes = std::move(made.file);
    exchange().line = std::move(made.line);
    return static_cast<int32_t>(exchange().bytes.size());
}

// The buffer, made this long for the page to copy a chosen file into; an import still waiting
// for its turn is called off.
extern "C" EMSCRIPTEN_KEEPALIVE uint8_t* cabrolixSavesBuffer(int32_t length) {
    exchange().importWaiting = false;
    exchange().bytes.assign(length > 0 ? static_cast<size_t>(length) : 0, 0);
    return exchange().bytes.data();
}

// Where the buffer's bytes are now.
extern "C" EMSCRIPTEN_KEEPALIVE const uint8_t* cabrolixSavesBytes() { return exchange().bytes.data(); }

// Imports the saves file in the buffer at the game's next turn; the page hears of it through
// cabrolixSavesImported.
extern "C" EMSCRIPTEN_KEEPALIVE void cabrolixSavesImport() { exchange().importWaiting = true; }

// The last export's or import's line for the player, as UTF-8.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cabrolixSavesLine() { return exchange().line.c_str(); }

// 1 while saved files are still being written back to the browser's storage.
extern "C" EMSCRIPTEN_KEEPALIVE int32_t cabrolixSavesPending() { return cabrolixFilesSyncing(); }
