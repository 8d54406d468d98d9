// The folders under src/ are layers: a file includes only its own folder and the folders below
// it that cmake/Subsystem.cmake declares for its folder, in the order declared there; only the
// program, the benchmarks, the tests, the fuzzers and the tools include the shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path sourceRoot() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

// The layer names from the bottom up and the folders each may use, as the build declares them.
struct LayerRules {
    std::vector<std::string> layers;
    std::map<std::string, std::vector<std::string>> uses; // CABROLIX_USES_<folder>
};

LayerRules declaredLayers(const fs::path& root) {
    std::ifstream in(root / "cmake" / "Subsystem.cmake");
    const std::regex order(R"(^\s*set\(CABROLIX_LAYERS\s+([^)]*)\))");
    const std::regex uses(R"(^\s*set\(CABROLIX_USES_(\w+)\s*([^)]*)\))");
    LayerRules rules;
    std::string line;
    std::smatch match;
    auto names = [](const std::string& list) {
        std::istringstream in(list);
        std::vector<std::string> all;
        for (std::string name; in >> name;) all.push_back(name);
        return all;
    };
    while (std::getline(in, line)) {
        if (std::regex_search(line, match, order)) rules.layers = names(match[1].str());
        else if (std::regex_search(line, match, uses)) rules.uses[match[1].str()] = names(match[2].str());
    }
    return rules;
}

// Why this include breaks the layering, or "" when it may stand. `from` is the file's path
// relative to the source root, `target` the quoted include.
std::string climb(const LayerRules& rules, const fs::path& from, const std::string& target) {
    const std::vector<std::string>& layers = rules.layers;
    const std::string targetFolder = target.substr(0, target.find('/'));
    const auto targetLayer = std::find(layers.begin(), layers.end(), targetFolder);
    if (target.find('/') == std::string::npos || targetLayer == layers.end()) return "";
    auto part = from.begin();
    // Tests, benchmarks, fuzzers and tools stand outside the layers and may include any of them.
    if (part == from.end() || *part != "src") return "";
    ++part;
    const std::string folder = part == from.end() ? "" : part->string();
    if (folder == "app") return "";
    if (targetFolder == "shell" && folder != "shell") return "only the program, benchmarks and tests include shell";
    const auto ownLayer = std::find(layers.begin(), layers.end(), folder);
    if (ownLayer == layers.end()) return "";
    if (folder == "platform" && targetFolder != "platform") return "platform includes nothing outside platform";
    if (targetLayer > ownLayer) return folder + " is below " + targetFolder;
    if (targetFolder == folder) return "";
    const auto declared = rules.uses.find(folder);
    if (declared == rules.uses.end()) return folder + " declares no folders it uses";
    const std::vector<std::string>& used = declared->second;
    if (std::find(used.begin(), used.end(), targetFolder) == used.end()) {
        return folder + " does not use " + targetFolder + " (CABROLIX_USES_" + folder + ")";
    }
    return "";
}

TEST(Layering, TheRuleNamesEachKindOfClimb) {
    LayerRules rules;
    rules.layers = {"platform", "core", "sound", "render", "ui", "shell"};
    rules.uses = {{"platform", {}},
                  {"core", {"platform"}},
                  {"sound", {"core", "platform"}},
                  {"render", {"core", "platform"}},
                  {"ui", {"render", "core", "platform"}},
                  {"shell", {"ui", "render", "sound", "core", "platform"}}};
    struct Case {
        const char* file;
        const char* include;
        bool allowed;
    };
    const Case cases[] = {
        {"src/platform/devices/vga.cpp", "platform/graphics.h", true},
        {"src/platform/devices/vga.cpp", "core/numeric.h", false},
        {"src/core/settings.cpp", "platform/files.h", true},
        {"src/core/settings.cpp", "render/screen.h", false},
        {"src/ui/menu.cpp", "render/screen.h", true},
        {"src/render/graphics_pack.cpp", "ui/text.h", false},
        {"src/ui/menu.cpp", "shell/menu_driver.h", false},
        {"src/shell/drive.cpp", "ui/menu.h", true},
        {"src/app/main.cpp", "shell/startup.h", true},
        {"tests/shell/drive_test.cpp", "shell/menu_driver.h", true},
        {"bench/frame_bench.cpp", "shell/menu_driver.h", true},
        {"src/ui/menu.cpp", "menus/key_script.h", true},         // not a layer: a test's own folder
        {"src/ui/menu.cpp", "ui/text.h", true},                  // its own folder
        {"src/render/screen.cpp", "sound/sound_state.h", false}, // lower, but not declared for render
        {"src/ui/menu.cpp", "sound/sound_state.h", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(climb(rules, c.file, c.include).empty(), c.allowed) << c.file << " -> " << c.include;
    }
    // A folder the build declares no uses for may include only itself.
    rules.uses.erase("ui");
    EXPECT_FALSE(climb(rules, "src/ui/menu.cpp", "render/screen.h").empty());
    EXPECT_TRUE(climb(rules, "src/ui/menu.cpp", "ui/text.h").empty());
}

TEST(Layering, NoIncludeClimbsFromALowerLayerToAHigherOne) {
    const fs::path root = sourceRoot();
    const LayerRules rules = declaredLayers(root);
    const std::vector<std::string>& layers = rules.layers;
    ASSERT_GE(layers.size(), 3u) << "no CABROLIX_LAYERS in cmake/Subsystem.cmake";
    ASSERT_EQ(layers.front(), "platform");
    ASSERT_EQ(layers.back(), "shell");
    for (const std::string& layer : layers) {
        EXPECT_TRUE(rules.uses.count(layer)) << "no CABROLIX_USES_" << layer << " in cmake/Subsystem.cmake";
    }
    const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> climbs;
    for (const char* top : {"src", "tests", "bench", "fuzz", "tools"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file()) continue;
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            const fs::path relative = fs::relative(entry.path(), root);
            std::ifstream in(entry.path());
            std::string line;
            std::smatch match;
            for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
                if (!std::regex_search(line, match, include)) continue;
                const std::string why = climb(rules, relative, match[1].str());
                if (!why.empty()) {
                    climbs.push_back(relative.string() + ":" + std::to_string(lineNumber) + ": #include \"" +
                                     match[1].str() + "\" (" + why + ")");
                }
            }
        }
    }
    std::string report;
    for (const std::string& c : climbs) report += "\n  " + c;
    EXPECT_TRUE(climbs.empty()) << climbs.size() << " include(s) climb the layers:" << report;
}

} // namespace
