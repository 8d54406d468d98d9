// A save that dies between writing the temporary file and renaming it over options.cfg.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "private_folder.h"
#include "core/settings.h"
#include "test_game.h"
#include "ui/controls.h"

namespace {
// 0: rename works; 1: the process dies at the rename; 2: the rename fails as on a full disk.
int renameFault = 0;
} // namespace

// Stands in for the C library's rename in this test program, so the fault lands exactly between
// the finished temporary file and the step that would replace options.cfg.
extern "C" int rename(const char* from, const char* to) noexcept {
    if (renameFault == 1) _exit(7);
    if (renameFault == 2) {
        errno = ENOSPC;
        return -1;
    }
    return static_cast<int>(syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}

namespace {

std::vector<char> readFile(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

class InterruptedSave : public ::testing::Test, public TestGame {
protected:
    void SetUp() override {
        renameFault = 0;
        std::remove("options.cfg");
        Settings old{};
        makeDefaults(old, keys, screen.mode);
        old.highScores[0].score = 9999;
        ASSERT_TRUE(saveSettings(old, keys));
        before = readFile("options.cfg");
        ASSERT_EQ(before.size(), 368u);
    }
    void TearDown() override {
        renameFault = 0;
        std::remove("options.cfg");
    }
    Settings newerRecord() {
        Settings newer{};
        makeDefaults(newer, keys, screen.mode);
        newer.highScores[0].score = 1;
        newer.gamma = 0.6f;
        return newer;
    }
    std::vector<char> before;
};

TEST_F(InterruptedSave, DyingBeforeTheRenameKeepsTheOldFileAndItsScores) {
    ASSERT_EXIT(
        {
            renameFault = 1;
            Settings newer = newerRecord();
            (void)saveSettings(newer, keys);
            _exit(0); // not reached when the fault struck
        },
        ::testing::ExitedWithCode(7),
        "");
    EXPECT_EQ(readFile("options.cfg"), before);
    Settings loaded{};
    loadSettings(loaded, keys, screen.mode);
    EXPECT_EQ(loaded.highScores[0].score, 9999);
    EXPECT_EQ(loaded.gamma, 1.0f);
}

TEST_F(InterruptedSave, AFailedRenameKeepsTheOldFileAndTheNextSaveSucceeds) {
    renameFault = 2;
    Settings newer = newerRecord();
    EXPECT_FALSE(saveSettings(newer, keys)) << "a save that failed was reported as done";
    EXPECT_EQ(readFile("options.cfg"), before);
    EXPECT_EQ(newer.highScores[0].score, 1); // the record in memory is not touched by the failure
    renameFault = 0;
    EXPECT_TRUE(saveSettings(newer, keys));
    Settings loaded{};
    loadSettings(loaded, keys, screen.mode);
    EXPECT_EQ(loaded.highScores[0].score, 1);
}

} // namespace
