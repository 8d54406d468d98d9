// A career save that dies between writing the temporary file and renaming it over the slot.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

#include "garage/save_slot.h"
#include "rename_faults.h"
#include "settings/private_folder.h"

// Stands in for the C library's rename in this test program, so the fault lands exactly between
// the finished temporary file and the step that would replace the slot (or, for the files kept
// aside, where a read-only folder would refuse it).
extern "C" int rename(const char* from, const char* to) noexcept {
    if (renameFaults::dieAtRename) _exit(7);
    if (renameFaults::keptNamesReadOnly && std::strstr(to, ".damaged") != nullptr) {
        errno = EROFS;
        return -1;
    }
    if (renameFaults::failingTarget != nullptr && std::strcmp(to, renameFaults::failingTarget) == 0) {
        errno = ENOSPC;
        return -1;
    }
    return static_cast<int>(syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}

namespace {

std::vector<char> readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

TEST(InterruptedSlotSave, TheOldSlotSurvives) {
    CareerSave old;
    old.score = 777;
    old.turboStage = 2;
    ASSERT_TRUE(saveSlot(2, old));
    const std::vector<char> before = readFile(slotFileName(2));

    ASSERT_EXIT(
        {
            renameFaults::dieAtRename = true;
            CareerSave newer;
            newer.score = 1;
            (void)saveSlot(2, newer);
            _exit(0);
        },
        ::testing::ExitedWithCode(7),
        "");

    EXPECT_EQ(readFile(slotFileName(2)), before);
    CareerSave loaded;
    ASSERT_EQ(loadSlot(2, loaded), SlotLoad::Loaded);
    EXPECT_EQ(loaded.score, 777);
    std::remove(slotFileName(2).c_str());
    std::remove((slotFileName(2) + ".tmp").c_str());
}

} // namespace
