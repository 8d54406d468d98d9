// A damaged slot that cannot be moved aside (a read-only folder, a full directory): it stays
// where it is, and the loader says so, so that this run never saves over it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "garage/save_slot.h"
#include "settings/private_folder.h"

namespace {
bool folderReadOnly = false;
} // namespace

// Stand in for the C library's calls that move a file aside, failing as a read-only folder does.
extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) noexcept {
    if (folderReadOnly) {
        errno = EROFS;
        return -1;
    }
    return static_cast<int>(syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}
extern "C" int link(const char* from, const char* to) noexcept {
    if (folderReadOnly) {
        errno = EROFS;
        return -1;
    }
    return static_cast<int>(syscall(SYS_linkat, AT_FDCWD, from, AT_FDCWD, to, 0));
}

namespace {

std::vector<char> readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

TEST(SlotKeptAside, ADamagedFileThatCannotBeMovedStaysAndIsReported) {
    const std::string name = slotFileName(4);
    std::ofstream(name, std::ios::binary) << "not a career";
    folderReadOnly = true;
    CareerSave read;
    EXPECT_EQ(loadSlot(4, read), SlotLoad::DamagedInPlace);
    folderReadOnly = false;
    EXPECT_EQ(std::string(readFile(name).data(), 12), "not a career");
    EXPECT_FALSE(std::ifstream(name + ".damaged").good());
    // Once the folder can be written again, the file is moved aside as usual.
    EXPECT_EQ(loadSlot(4, read), SlotLoad::Damaged);
    EXPECT_EQ(std::string(readFile(name + ".damaged").data(), 12), "not a career");
    std::remove((name + ".damaged").c_str());
}

} // namespace
