// Whatever stands under the name of a file the game reads (a pipe nobody writes to, a folder, a
// link that leads round in a circle, a device, a socket), the reader returns at once and takes
// the way it takes for any file that cannot be read.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "core/port_settings_file.h"
#include "core/settings.h"
#include "garage/save_slot.h"
#include "platform/devices/virtual_cd_drive.h"
#include "reliability/child_process.h"
#include "render/graphics_pack.h"
#include "render/sheet_layout.h"

namespace {

namespace fs = std::filesystem;

enum class Kind { Pipe, Folder, LinkLoop, Device, Socket };

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Pipe: return "a pipe";
    case Kind::Folder: return "a folder";
    case Kind::LinkLoop: return "a link loop";
    case Kind::Device: return "a device";
    case Kind::Socket: return "a socket";
    }
    return "";
}

// Puts a thing of this kind at path; false when this machine does not allow it (a device node
// needs the right to make one).
bool make(Kind kind, const fs::path& path) {
    switch (kind) {
    case Kind::Pipe: return ::mkfifo(path.c_str(), 0644) == 0;
    case Kind::Folder: return fs::create_directory(path);
    case Kind::LinkLoop: fs::create_symlink(path.filename(), path); return true;
    case Kind::Device: return ::mknod(path.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0; // the null device
    case Kind::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.native().size() >= sizeof address.sun_path) return false;
        std::strcpy(address.sun_path, path.c_str());
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = socket >= 0 && ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (socket >= 0) ::close(socket); // the socket's name stays behind, as a dead server's does
        return bound;
    }
    }
    return false;
}

// What each reader made of its file, in a few words.
std::string readOptions() {
    Settings loaded{};
    KeyState keys;
    const SettingsLoad load = loadSettings(loaded, keys, 0);
    Settings defaults{};
    KeyState defaultKeys;
    makeDefaults(defaults, defaultKeys, 0);
    const bool areDefaults = std::memcmp(&loaded, &defaults, sizeof loaded) == 0;
    return areDefaults ? settingsLoadNotice(load) : "something read";
}

// cabrolix.cfg is told about and left where it is: the game never writes over what it could not read.
std::string readPortSettings() {
    PortSettings settings;
    const PortSettingsLoad load = loadPortSettings(settings);
    return (load.problems.empty() ? std::string("no word") : load.problems[0]) + (load.written ? ", written" : "");
}

std::string readPack() {
    std::unique_ptr<uint8_t[]> raw(new uint8_t[sheetByteCount]);
    return unpackPackFile(graphicsPackName, raw.get());
}

std::string readSlot() {
    CareerSave save;
    switch (loadSlot(1, save)) {
    case SlotLoad::Missing: return "missing";
    case SlotLoad::Loaded: return "loaded";
    case SlotLoad::Damaged:
        return fs::exists(fs::symlink_status("career1.sav.damaged")) ? "damaged, kept aside" : "damaged, gone";
    case SlotLoad::DamagedInPlace: return "damaged, in place";
    }
    return "";
}

// The disc of ../data/music, whose track 2 is a file that is no music and track 3 the odd thing.
std::string readDisc() {
    VirtualCdDrive drive;
    drive.load("../data/music");
    return std::to_string(drive.tracks().size()) + " tracks";
}

struct Reader {
    const char* name; // as the game opens it, from its run folder
    std::string (*read)();
    // The outcome for a pipe, a folder, a link loop, a device and a socket.
    std::string expected[5];
};

TEST(FileKinds, EveryReaderReturnsAtOnceAndTakesItsWayForAFileThatCannotBeRead) {
    const std::string pack = "../data/graphics.pak cannot be read: ";
    const std::string portSettings = "cabrolix.cfg cannot be read: ", defaults = "; the defaults are used";
    const std::string options = "options.cfg cannot be read: ";
    const std::string keptAside = ": kept as options.cfg.damaged, the defaults are used";
    const Reader readers[] = {
        // A thing that is there but no file is told and kept aside, as a damaged record is; a
        // folder cannot take the kept name's place and a link loop cannot even be opened: both stay.
        {"options.cfg",
         readOptions,
         {options + "not a regular file" + keptAside,
          options + "Is a directory and could not be moved aside: the defaults are used",
          options + "Too many levels of symbolic links" + defaults,
          options + "not a regular file" + keptAside,
          options + "not a regular file" + keptAside}},
        {"cabrolix.cfg",
         readPortSettings,
         {portSettings + "not a regular file" + defaults,
          portSettings + "Is a directory" + defaults,
          portSettings + "Too many levels of symbolic links" + defaults,
          portSettings + "not a regular file" + defaults,
          portSettings + "not a regular file" + defaults}},
        {"../data/graphics.pak",
         readPack,
         {pack + "not a regular file",
          pack + "Is a directory",
          pack + "Too many levels of symbolic links",
          pack + "not a regular file",
          pack + "not a regular file"}},
        // A slot that is there but cannot be read is moved aside and the career starts anew; a
        // folder cannot take the kept name's place, so it stays and no career is saved over it;
        // a link loop cannot even be opened, which a slot takes for an empty one.
        {"career1.sav",
         readSlot,
         {"damaged, kept aside", "damaged, in place", "missing", "damaged, kept aside", "damaged, kept aside"}},
        // The disc ends before the first track that is no file (data track and track 2).
        {"../data/music/track03.ogg", readDisc, {"2 tracks", "2 tracks", "2 tracks", "2 tracks", "2 tracks"}},
    };
    const fs::path root = fs::temp_directory_path() / ("cabrolix_kinds_" + std::to_string(::getpid()));
    for (const Reader& reader : readers) {
        for (Kind kind : {Kind::Pipe, Kind::Folder, Kind::LinkLoop, Kind::Device, Kind::Socket}) {
            SCOPED_TRACE(std::string(reader.name) + " as " + kindName(kind));
            fs::remove_all(root);
            fs::create_directories(root / "run");
            fs::create_directories(root / "data" / "music");
            std::ofstream(root / "data" / "music" / "track02.ogg") << "not music, but a file";
            if (!make(kind, root / "run" / reader.name)) {
                std::cout << "[ SKIPPED  ] " << reader.name << " as " << kindName(kind) << ": not allowed here\n";
                continue;
            }
            const ChildRun run = runInChild(
                [&] {
                    fs::current_path(root / "run");
                    return reader.read();
                },
                10);
            EXPECT_TRUE(run.finished) << "the reader waited on the file until it was killed";
            if (run.finished) {
                EXPECT_EQ(run.answer, reader.expected[static_cast<int>(kind)]);
            }
        }
    }
    fs::remove_all(root);
}

} // namespace
