// Export and import of the run folder's saved files: a round trip brings the exported files
// back over changed and removed ones and leaves the rest alone; a refused import changes no
// file; a damaged file stays out of an export; a write that fails half way is told.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/key_state.h"
#include "core/port_settings_file.h"
#include "core/settings.h"
#include "garage/save_slot.h"
#include "garage/saves_bundle.h"
#include "garage/saves_exchange.h"
#include "rename_faults.h"
#include "settings/private_folder.h"

namespace {

std::vector<uint8_t> readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool exists(const std::string& name) { return std::ifstream(name).good(); }

std::vector<uint8_t> career(int32_t score) {
    CareerSave save;
    save.score = score;
    const auto bytes = encodeCareer(save);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Every saved file as it stands (a missing one is absent), and no temporary left beside one.
std::map<std::string, std::vector<uint8_t>> folderFiles() {
    std::map<std::string, std::vector<uint8_t>> files;
    for (std::string_view name : savedFileNames) {
        const std::string named(name);
        EXPECT_FALSE(exists(named + ".tmp")) << named;
        if (exists(named)) files[named] = readFile(named);
    }
    return files;
}

class SavesExchange : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override {
        renameFaults::failingTarget = nullptr;
        clear();
    }
    static void clear() {
        for (std::string_view name : savedFileNames) {
            for (const char* suffix : {"", ".tmp", ".damaged"}) std::remove((std::string(name) + suffix).c_str());
        }
    }
    // The options the game writes at its first start, the settings file with a line of the
    // player's, and careers in slots 1 and 3.
    static void playerSaves() {
        Settings record;
        KeyState keys;
        makeDefaults(record, keys, 0);
        ASSERT_TRUE(saveSettings(record, keys));
        const std::string text = completedPortSettingsText("", PortSettings{}) + "# my own note\n";
        writeFile(portSettingsFile, std::vector<uint8_t>(text.begin(), text.end()));
        writeFile("career1.sav", career(1200));
        writeFile("career3.sav", career(52));
    }
};

TEST_F(SavesExchange, ARoundTripBringsTheExportedFilesBack) {
    playerSaves();
    const auto exportedFiles = folderFiles();
    const SavesExport made = exportSavedFiles();
    EXPECT_EQ(made.line, "exported options.cfg, cabrolix.cfg, career1.sav and career3.sav");
    ASSERT_FALSE(made.file.empty());

    // Played on: a career changed, the options gone, a new career begun.
    writeFile("career1.sav", career(1));
    std::remove("options.cfg");
    writeFile("career2.sav", career(77));

    const SavesImport imported = importSavedFiles(made.file.data(), made.file.size());
    EXPECT_EQ(imported.outcome, SavesImport::Imported);
    EXPECT_EQ(imported.line, "imported options.cfg, cabrolix.cfg, career1.sav and career3.sav");
    auto expected = exportedFiles;
    expected["career2.sav"] = career(77); // a file the saves file does not hold stays as it is
    EXPECT_EQ(folderFiles(), expected);
    CareerSave loaded;
    ASSERT_EQ(loadSlot(1, loaded), SlotLoad::Loaded);
    EXPECT_EQ(loaded.score, 1200);
}

TEST_F(SavesExchange, ARefusedImportChangesNoFile) {
    playerSaves();
    const auto before = folderFiles();
    // A saves file whose options and first career are good, and whose second career is damaged.
    std::vector<uint8_t> damaged = career(900);
    damaged[25] ^= 0x10;
    Settings record;
    KeyState keys;
    makeDefaults(record, keys, 0);
    const auto* options = reinterpret_cast<const uint8_t*>(&record);
    const std::vector<SavedFile> files = {{"options.cfg", std::vector<uint8_t>(options, options + sizeof record)},
                                          {"career1.sav", career(5)},
                                          {"career4.sav", damaged}};
    const std::vector<uint8_t> bundle = encodeSavesBundle(files);
    const SavesImport refused = importSavedFiles(bundle.data(), bundle.size());
    EXPECT_EQ(refused.outcome, SavesImport::Refused);
    EXPECT_EQ(refused.line,
              "not imported: career4.sav is damaged: the game would not load that career; nothing was changed");
    EXPECT_EQ(folderFiles(), before);
}

TEST_F(SavesExchange, ADamagedFileStaysOutOfAnExportThatImports) {
    playerSaves();
    writeFile("career2.sav", {'n', 'o', ' ', 's', 'a', 'v', 'e'});
    const SavesExport made = exportSavedFiles();
    EXPECT_EQ(made.line,
              "exported options.cfg, cabrolix.cfg, career1.sav and career3.sav; left out, as the game "
              "would not read it: career2.sav is damaged: the game would not load that career");
    const SavesBundleRead read = readSavesBundle(made.file.data(), made.file.size());
    EXPECT_EQ(read.refusal, "");
    EXPECT_EQ(read.files.size(), 4u);

    clear();
    const SavesExport none = exportSavedFiles();
    EXPECT_TRUE(none.file.empty());
    EXPECT_EQ(none.line, "there are no saved files to export yet");
}

TEST_F(SavesExchange, AWriteThatFailsHalfWayIsTold) {
    playerSaves();
    const SavesExport made = exportSavedFiles();
    writeFile("career3.sav", career(3));
    writeFile("career1.sav", career(1));
    renameFaults::failingTarget = "career3.sav";
    const SavesImport partly = importSavedFiles(made.file.data(), made.file.size());
    EXPECT_EQ(partly.outcome, SavesImport::PartlyImported);
    EXPECT_EQ(partly.line,
              "imported only options.cfg, cabrolix.cfg and career1.sav: career3.sav could not be "
              "written; career3.sav is left as it was");
    EXPECT_EQ(readFile("career1.sav"), career(1200));
    EXPECT_EQ(readFile("career3.sav"), career(3));
    EXPECT_FALSE(exists("career3.sav.tmp"));
}

} // namespace
