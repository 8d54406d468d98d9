// Runs a test program in a folder of its own beside the shared run folder, so that programs
// running at the same time never share an options.cfg or a cabrolix.cfg (which the game writes
// at its first start); ../data stays reachable from it.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

class PrivateRunFolder : public ::testing::Environment {
public:
    void SetUp() override {
        char name[] = "../run-private-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        ASSERT_EQ(chdir(folder.c_str()), 0);
    }
    void TearDown() override {
        for (const char* file : {"options.cfg", "options.cfg.tmp", "cabrolix.cfg", "cabrolix.cfg.tmp"})
            std::remove(file);
        if (chdir("../run") == 0) rmdir(folder.c_str());
    }

private:
    std::string folder;
};

inline ::testing::Environment* const privateRunFolder = ::testing::AddGlobalTestEnvironment(new PrivateRunFolder);
