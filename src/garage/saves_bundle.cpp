// The saves file's layout, and the checks that decide whether the game takes each file in it.
#include "garage/saves_bundle.h"

#include <algorithm>
#include <cstring>

#include "platform/port_settings.h"
#include "platform/terminal_text.h"
#include "core/crc32.h"
#include "core/little_endian.h"
#include "core/settings.h"
#include "garage/save_slot.h"

namespace {

// Eight characters without a closing zero, so sizeof kMagic is exactly the number of bytes written
// and compared.
constexpr char kMagic[8] = {'C', 'B', 'R', 'X', 'S', 'A', 'V', 'E'};
constexpr size_t kChecksumSize = 4;

bool isSavedFileName(std::string_view name) {
    return std::find(savedFileNames.begin(), savedFileNames.end(), name) != savedFileNames.end();
}

// The prefix alone would let a name such as career9.sav through; the list decides which slots
// exist.
bool isCareerName(std::string_view name) { return name.starts_with("career") && isSavedFileName(name); }

// Why a name in a saves file is none the game may write ("" when it is one).
std::string nameProblem(std::string_view name) {
    if (isSavedFileName(name)) return "";
    const bool path = name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
                      name == "." || name == "..";
    if (path) return "it names a path, " + quotedForTerminal(name) + ", not one of the game's files";
    return quotedForTerminal(name) +
           " is none of the game's files (options.cfg, cabrolix.cfg, career1.sav to career4.sav)";
}

// One file of a saves file, as it lies in the bytes.
struct Entry {
    // Name and data point into the caller's buffer and own nothing, so an Entry is good only while
    // that buffer lives.
    std::string_view name;
    const uint8_t* data = nullptr;
    size_t length = 0;
};

// The files of a saves file with its layout and checksum checked; "" or why it is no saves file.
std::string entriesOf(const uint8_t* data, size_t length, std::vector<Entry>& entries) {
    if (length == 0) return "the file is empty";
    // The length test comes first so that memcmp never reads past a short input.
    if (length < sizeof kMagic || std::memcmp(data, kMagic, sizeof kMagic) != 0)
        return "it is no saves file of this game";
    // From here on there are at least 16 bytes, so the header reads at 8 and 10 stay inside and
    // the subtraction for end cannot wrap.
    if (length < savesBundleHeaderSize + kChecksumSize) return "it is cut short";
    const uint16_t version = get16(data + 8);
    if (version != savesBundleVersion)
        return "it was written by another version of the game (format " + std::to_string(version) + ")";
    const size_t count = get16(data + 10);
    // The walk over the files stops before the checksum, so an entry that would run into those
    // last four bytes counts as cut short.
    const size_t end = length - kChecksumSize;
    size_t at = savesBundleHeaderSize;
    for (size_t n = 1; n <= count; ++n) {
        const std::string cut =
            "it is cut short inside file " + std::to_string(n) + " of the " + std::to_string(count) + " it lists";
        // Each step first tests what is left and only then moves at, so at never passes end and
        // the unsigned end - at never wraps.
        if (end - at < 1) return cut;
        const size_t nameLength = data[at++];
        // The name and the four length bytes after it are tested together: options.cfg has 11
        // characters, so 15 bytes must be left.
        if (end - at < nameLength + 4) return cut;
        Entry entry;
        entry.name = std::string_view(reinterpret_cast<const char*>(data + at), nameLength);
        at += nameLength;
        entry.length = get32(data + at);
        at += 4;
        // The length comes from the file and may be any 32-bit number. Comparing it with what is
        // left avoids at + entry.length, which could wrap where size_t has 32 bits.
        if (end - at < entry.length) return cut;
        entry.data = data + at;
        at += entry.length;
        entries.push_back(entry);
    }
    if (at != end) return "it is damaged: " + std::to_string(end - at) + " bytes follow its last file";
    // Tested last, so a truncated file is told as cut short and not merely as a wrong checksum.
    // Entries are already filled by then, so a caller must look at the returned text before using
    // them.
    if (get32(data + end) != crc32(data, end)) return "its checksum does not match: it is damaged";
    return "";
}

} // namespace

// The casts keep one byte of a name's length and two of the count, so names must stay within 255
// characters. A bundle with only career1.sav takes 12 + 1 + 11 + 4 + 56 + 4 = 88 bytes.
std::vector<uint8_t> encodeSavesBundle(std::span<const SavedFile> files) {
    std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
    append16(out, savesBundleVersion);
    append16(out, static_cast<uint16_t>(files.size()));
    for (const SavedFile& file : files) {
        out.push_back(static_cast<uint8_t>(file.name.size()));
        out.insert(out.end(), file.name.begin(), file.name.end());
        append32(out, static_cast<uint32_t>(file.bytes.size()));
        out.insert(out.end(), file.bytes.begin(), file.bytes.end());
    }
    // The checksum is computed before it is appended, so it covers everything else, header
    // included; nothing may be added after it.
    append32(out, crc32(out.data(), out.size()));
    return out;
}

std::string savedFileProblem(std::string_view name, const uint8_t* data, size_t length,
                             std::vector<std::string>& notes) {
    const std::string named(name);
    if (name == "options.cfg") {
        if (length != sizeof(Settings))
            return named + " is " + std::to_string(length) + " bytes, not the " + std::to_string(sizeof(Settings)) +
                   " the game writes";
        Settings record;
        // Copied into a record because the bytes can lie at any alignment inside a bundle; the
        // length test above makes the copy exactly one record long.
        std::memcpy(static_cast<void*>(&record), data, sizeof record);
        if (!settingsPlausible(record)) return named + " holds values the game never writes: it is damaged";
        return "";
    }
    if (isCareerName(name)) {
        CareerSave save;
        // The decoded career is thrown away, as only the verdict counts here.
        if (!decodeCareer(data, length, save)) return named + " is damaged: the game would not load that career";
        return "";
    }
    if (name == portSettingsFile) {
        if (length > largestPortSettingsFile)
            return named + " is " + std::to_string(length) + " bytes, more than a settings file holds (" +
                   std::to_string(largestPortSettingsFile) + ")";
        // A line the game cannot use is no damage (the player may have edited the file): the game
        // tells it at every start and uses the rest, so the file is taken and its lines told now.
        PortSettings settings;
        readPortSettingsText(std::string_view(reinterpret_cast<const char*>(data), length), settings, notes);
        return "";
    }
    return nameProblem(name);
}

// Takes all files or none: the first refusal ends both loops. A seventh entry is the latest that
// can be reached, since six accepted names use up the list and the next is either unknown or a
// repeat.
SavesBundleRead readSavesBundle(const uint8_t* data, size_t length) {
    SavesBundleRead read;
    std::vector<Entry> entries;
    read.refusal = entriesOf(data, length, entries);
    if (read.refusal.empty() && entries.empty()) read.refusal = "it holds no saved files";
    for (size_t i = 0; i < entries.size() && read.refusal.empty(); ++i) {
        const Entry& entry = entries[i];
        read.refusal = nameProblem(entry.name);
        for (size_t j = 0; j < i && read.refusal.empty(); ++j) {
            if (entries[j].name == entry.name) read.refusal = "it holds " + std::string(entry.name) + " twice";
        }
        if (read.refusal.empty()) read.refusal = savedFileProblem(entry.name, entry.data, entry.length, read.notes);
        // The bytes are copied out here, so the result outlives the input buffer.
        if (read.refusal.empty())
            read.files.push_back(
                {std::string(entry.name), std::vector<uint8_t>(entry.data, entry.data + entry.length)});
    }
    // Files accepted before the refused one, and notes gathered from them, are dropped so that no
    // caller can act on half a bundle.
    if (!read.refusal.empty()) {
        read.files.clear();
        read.notes.clear();
    }
    return read;
}
