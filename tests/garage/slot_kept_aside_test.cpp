// A damaged slot that cannot be moved aside (a read-only folder): it stays where it is, and the
// loader says so, so that this run never saves over it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "garage/save_slot.h"
#include "rename_faults.h"
#include "settings/private_folder.h"

namespace {

std::vector<char> readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

TEST(SlotKeptAside, ADamagedFileThatCannotBeMovedStaysAndIsReported) {
    const std::string name = slotFileName(4);
    std::ofstream(name, std::ios::binary) << "not a career";
    renameFaults::keptNamesReadOnly = true;
    CareerSave read;
    EXPECT_EQ(loadSlot(4, read), SlotLoad::DamagedInPlace);
    renameFaults::keptNamesReadOnly = false;
    EXPECT_EQ(std::string(readFile(name).data(), 12), "not a career");
    EXPECT_FALSE(std::ifstream(name + ".damaged").good());
    // Once the folder can be written again, the file is moved aside as usual.
    EXPECT_EQ(loadSlot(4, read), SlotLoad::Damaged);
    EXPECT_EQ(std::string(readFile(name + ".damaged").data(), 12), "not a career");
    std::remove((name + ".damaged").c_str());
}

} // namespace
