// Files relative to the working directory, and saving a file whole or not at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/machine.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("cabrolix_files_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        previous = fs::current_path();
        fs::current_path(folder);
    }
    void TearDown() override {
        fs::current_path(previous);
        fs::remove_all(folder);
    }
    fs::path folder;
    fs::path previous;
};

TEST_F(Files, WriteThenReadRelativeToTheWorkingDirectory) {
    EXPECT_EQ(openForReading("missing.cfg"), nullptr);
    PcFile* out = openForWriting("options.cfg");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(writeBytes(out, "abcdef", 6), 6u);
    closeFile(out);
    EXPECT_TRUE(fs::exists(folder / "options.cfg"));

    PcFile* in = openForReading("options.cfg");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(fileLength(in), 6);
    EXPECT_FALSE(atEndOfFile(in));
    char buffer[8] = {};
    EXPECT_EQ(readBytes(in, buffer, 4), 4u);
    EXPECT_FALSE(atEndOfFile(in));
    EXPECT_EQ(readBytes(in, buffer + 4, 4), 2u); // only two were left
    EXPECT_TRUE(atEndOfFile(in));
    EXPECT_STREQ(buffer, "abcdef");
    closeFile(in);

    PcFile* again = openForWriting("options.cfg"); // from its start: the old bytes are gone
    closeFile(again);
    EXPECT_EQ(fs::file_size(folder / "options.cfg"), 0u);
}

TEST_F(Files, WriteWholeReplacesTheFileAndLeavesNoTemporary) {
    std::ofstream(folder / "save.dat") << "old contents";
    ASSERT_TRUE(writeFileWhole("save.dat", "new", 3));
    EXPECT_EQ(slurp(folder / "save.dat"), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    ASSERT_TRUE(writeFileWhole("fresh.dat", "", 0));
    EXPECT_EQ(fs::file_size(folder / "fresh.dat"), 0u);
}

TEST_F(Files, WriteWholeKeepsTheOldFileWhenTheTemporaryCannotBeWritten) {
    std::ofstream(folder / "save.dat") << "old contents";
    // A folder where the temporary file would go makes its creation fail.
    fs::create_directory(folder / "save.dat.tmp");
    EXPECT_FALSE(writeFileWhole("save.dat", "new", 3));
    EXPECT_EQ(slurp(folder / "save.dat"), "old contents");
}

TEST_F(Files, WriteWholeKeepsTheOldFileWhenTheRenameFails) {
    // The target is a non-empty folder: the complete temporary cannot replace it and is removed.
    fs::create_directories(folder / "busy" / "inside");
    EXPECT_FALSE(writeFileWhole("busy", "new", 3));
    EXPECT_TRUE(fs::is_directory(folder / "busy" / "inside"));
    EXPECT_FALSE(fs::exists(folder / "busy.tmp"));
}

TEST_F(Files, AFileSizeLimitFailsTheSaveInsteadOfEndingTheProgram) {
    std::ofstream(folder / "save.dat") << "old contents";
    // In a child, since the limit and the signal's handling are the whole process's.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platformStartup(0, nullptr);
        const rlimit limit{16, 16}; // ulimit -f far below the file
        ::setrlimit(RLIMIT_FSIZE, &limit);
        static const char data[4096] = {};
        const bool saved = writeFileWhole("save.dat", data, sizeof data);
        ::_exit(saved ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not report its failure";
    EXPECT_EQ(slurp(folder / "save.dat"), "old contents");
    EXPECT_FALSE(fs::exists(folder / "save.dat.tmp"));
}

} // namespace
