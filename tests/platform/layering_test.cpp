// The folders under src/ are layers: a file includes only its own folder and the folders below
// it, in the order cmake/Subsystem.cmake declares; only the program, the benchmarks, the tests,
// the fuzzers and the tools include the shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path sourceRoot() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

// The layer names from the bottom up, as the build declares them.
std::vector<std::string> declaredLayers(const fs::path& root) {
    std::ifstream in(root / "cmake" / "Subsystem.cmake");
    const std::regex declaration(R"(^\s*set\(CABROLIX_LAYERS\s+([^)]*)\))");
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
        if (!std::regex_search(line, match, declaration)) continue;
        std::istringstream names(match[1].str());
        std::vector<std::string> layers;
        for (std::string name; names >> name;) layers.push_back(name);
        return layers;
    }
    return {};
}

// Why this include breaks the layering, or "" when it may stand. `from` is the file's path
// relative to the source root, `target` the quoted include.
std::string climb(const std::vector<std::string>& layers, const fs::path& from, const std::string& target) {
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
    return "";
}

TEST(Layering, TheRuleNamesEachKindOfClimb) {
    const std::vector<std::string> layers = {"platform", "core", "render", "ui", "shell"};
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
        {"src/ui/menu.cpp", "menus/key_script.h", true}, // not a layer: a test's own folder
    };
    for (const Case& c : cases) {
        EXPECT_EQ(climb(layers, c.file, c.include).empty(), c.allowed) << c.file << " -> " << c.include;
    }
}

TEST(Layering, NoIncludeClimbsFromALowerLayerToAHigherOne) {
    const fs::path root = sourceRoot();
    const std::vector<std::string> layers = declaredLayers(root);
    ASSERT_GE(layers.size(), 3u) << "no CABROLIX_LAYERS in cmake/Subsystem.cmake";
    ASSERT_EQ(layers.front(), "platform");
    ASSERT_EQ(layers.back(), "shell");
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
                const std::string why = climb(layers, relative, match[1].str());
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
