// SDL belongs to the SDL backend alone: no other source may include it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// Walks the source folders, gathers matching include lines found outside the allowed folder, and
// checks once at the end, so a failure gives the full count.
TEST(SourceTree, SdlIsIncludedOnlyUnderPlatformSdl) {
    // Three parents up from tests/platform/ is the repository root; moving this file to another
    // depth breaks that.
    fs::path root = fs::path(__FILE__).parent_path().parent_path().parent_path();
    ASSERT_TRUE(fs::exists(root / "src" / "platform")) << root;
    // Matches by prefix and case, so <SDL2/SDL.h> counts but "platform/sdl/x.h" does not.
    const std::regex include(R"(^\s*#\s*include\s*[<"]SDL)");
    const fs::path allowed = root / "src" / "platform" / "sdl";
    std::vector<std::string> offenders;
    for (const char* top : {"src", "tests", "bench", "fuzz", "tools"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file()) continue;
            std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h" && extension != ".hpp" && extension != ".cc") continue;
            // A file in src/platform/headless becomes ../headless/..., so a leading ".." means
            // outside the allowed folder.
            fs::path relative = fs::relative(entry.path(), allowed);
            if (!relative.empty() && *relative.begin() != "..") continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                if (std::regex_search(line, include)) offenders.push_back(entry.path().string() + ": " + line);
            }
        }
    }
    // front() on an empty vector is undefined, hence the guard.
    EXPECT_TRUE(offenders.empty()) << offenders.size()
                                   << " include(s), first: " << (offenders.empty() ? "" : offenders.front());
}

} // namespace
