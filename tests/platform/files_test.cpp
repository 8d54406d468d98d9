// Files relative to the working directory, and saving a file whole or not at all.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/machine.h"
#include "reliability/child_process.h"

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
        platformStartup();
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

// A temporary as another running copy of the game holds it while it writes: its own open of the
// file, locked (a lock of this kind belongs to the open, so one process can play both copies).
class HeldTemporary {
public:
    explicit HeldTemporary(const char* name, const char* bytes) {
        descriptor_ = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_EQ(::flock(descriptor_, LOCK_EX | LOCK_NB), 0);
        EXPECT_EQ(::write(descriptor_, bytes, std::strlen(bytes)), static_cast<ssize_t>(std::strlen(bytes)));
    }
    ~HeldTemporary() { ::close(descriptor_); }
    HeldTemporary(const HeldTemporary&) = delete;
    HeldTemporary& operator=(const HeldTemporary&) = delete;

private:
    int descriptor_ = -1;
};

TEST_F(Files, StartUpClearsTheTemporariesNobodyHoldsAndLeavesTheOneBeingWritten) {
    // Left by copies that were killed half way through a save.
    std::ofstream("options.cfg.tmp") << "half an options file";
    std::ofstream("career2.sav.tmp") << "half a career";
    // Another copy in this folder is saving career 1 right now.
    const HeldTemporary writing("career1.sav.tmp", "the other copy's career");
    // Not the game's: a folder and a link under a temporary's name are not touched.
    fs::create_directory("career3.sav.tmp");
    fs::create_symlink("options.cfg", "career4.sav.tmp");
    std::ofstream("options.cfg") << "the saved options";
    clearStaleTemporaries({"options.cfg", "career1.sav", "career2.sav", "career3.sav", "career4.sav"});
    EXPECT_FALSE(fs::exists("options.cfg.tmp"));
    EXPECT_FALSE(fs::exists("career2.sav.tmp"));
    EXPECT_EQ(slurp("career1.sav.tmp"), "the other copy's career");
    EXPECT_TRUE(fs::is_directory("career3.sav.tmp"));
    EXPECT_TRUE(fs::is_symlink("career4.sav.tmp"));
    EXPECT_EQ(slurp("options.cfg"), "the saved options");
}

TEST_F(Files, AWriterNeverWritesIntoATemporaryAnotherCopyHolds) {
    std::ofstream("options.cfg") << "the saved options";
    {
        const HeldTemporary writing("options.cfg.tmp", "the other copy's options");
        // The other copy does not let go within the time a save may wait: this save fails and
        // spoils neither its temporary nor the saved file.
        EXPECT_FALSE(writeFileWhole("options.cfg", "mine", 4));
        EXPECT_EQ(slurp("options.cfg.tmp"), "the other copy's options");
        EXPECT_EQ(slurp("options.cfg"), "the saved options");
    }
    // Once it has let go (here: died), its temporary is stale and the save goes through.
    EXPECT_TRUE(writeFileWhole("options.cfg", "mine", 4));
    EXPECT_EQ(slurp("options.cfg"), "mine");
    EXPECT_FALSE(fs::exists("options.cfg.tmp"));
}

TEST_F(Files, TwoCopiesSavingOneFileEachSaveItWholeWhileTheOtherStartsUp) {
    // Two copies of the game in one folder save the same file over and over, and a third keeps
    // starting up: every save succeeds and the file is always one copy's whole record.
    const std::string mine(4096, 'A');
    const std::string theirs(4096, 'B');
    constexpr int kSaves = 100;
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        int failed = 0;
        for (int i = 0; i < kSaves; ++i) failed += writeFileWhole("career1.sav", theirs.data(), theirs.size()) ? 0 : 1;
        ::_exit(failed == 0 ? 0 : 1);
    }
    const pid_t starting = ::fork();
    ASSERT_GE(starting, 0);
    if (starting == 0) {
        for (int i = 0; i < 20 * kSaves; ++i) clearStaleTemporaries({"career1.sav"});
        ::_exit(0);
    }
    int failed = 0;
    int torn = 0;
    for (int i = 0; i < kSaves; ++i) {
        failed += writeFileWhole("career1.sav", mine.data(), mine.size()) ? 0 : 1;
        const std::string saved = slurp("career1.sav");
        torn += saved == mine || saved == theirs ? 0 : 1;
    }
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other copy's saves failed";
    ASSERT_EQ(::waitpid(starting, &status, 0), starting);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_FALSE(fs::exists("career1.sav.tmp"));
}

TEST_F(Files, OnlyARegularFileIsReadOrWrittenAndNoneIsWaitedOn) {
    ASSERT_EQ(::mkfifo("pipe", 0644), 0);
    fs::create_directory("folder");
    ASSERT_EQ(::mkfifo("options.cfg.tmp", 0644), 0);
    fs::create_symlink("elsewhere", "career1.sav.tmp");
    // What each open, read and save made of it; in a child, which is killed should it wait.
    auto tryName = [](const char* name) {
        PcFile* in = openForReading(name);
        if (in == nullptr) return std::string("not opened");
        char byte = 0;
        const size_t got = readBytes(in, &byte, 1);
        std::string seen = "length " + std::to_string(fileLength(in)) + ", read " + std::to_string(got) + ", " +
                           fileErrorText(readError(in)) + (atEndOfFile(in) ? ", at the end" : "");
        closeFile(in);
        PcFile* out = openForWriting(name);
        seen += out == nullptr ? ", not written" : ", written";
        closeFile(out);
        return seen;
    };
    struct Case {
        const char* name;
        std::string seen;
    };
    for (const Case& c : {Case{"pipe", "length 0, read 0, not a regular file, at the end, not written"},
                          Case{"folder", "length 0, read 0, Is a directory, at the end, not written"}}) {
        const ChildRun run = runInChild([&] { return tryName(c.name); });
        ASSERT_TRUE(run.finished) << c.name << " was waited on";
        EXPECT_EQ(run.answer, c.seen) << c.name;
    }
    // A temporary that is a pipe or a link fails the save, without waiting or writing through it.
    const ChildRun saves = runInChild([] {
        return std::to_string(writeFileWhole("options.cfg", "x", 1)) +
               std::to_string(writeFileWhole("career1.sav", "x", 1));
    });
    ASSERT_TRUE(saves.finished) << "a save waited on its temporary";
    EXPECT_EQ(saves.answer, "00");
    EXPECT_FALSE(fs::exists("elsewhere"));
    EXPECT_FALSE(fs::exists("options.cfg"));
}

} // namespace
