// Export and import of the saved files: the checks are saves_bundle's, the writes the game's own
// whole-file saves.
#include "garage/saves_exchange.h"

#include <cerrno>
#include <string>
#include <vector>

#include "platform/files.h"
#include "garage/saves_bundle.h"

namespace {

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& names) {
    // A single name comes out as it is, and an empty list gives an empty text.
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

// One of the saved files as it stands: true with its bytes; false when it is missing, or with
// why it cannot be read.
bool readSavedFile(const char* name, std::vector<uint8_t>& bytes, std::string& why) {
    // The result is read off why at the end, so why must come in empty.
    PcFile* file = openForReading(name);
    if (file == nullptr) {
        // A file that does not exist is an ordinary case, such as an unused slot, and leaves why
        // empty; other open errors are told.
        if (lastOpenError() != ENOENT) why = std::string(name) + " cannot be read: " + fileErrorText(lastOpenError());
        return false;
    }
    const int64_t length = fileLength(file);
    // Tested before the read, so an oversized file is refused with its real length in the message.
    if (length > static_cast<int64_t>(largestSavedFile)) {
        closeFile(file);
        why = std::string(name) + " is " + std::to_string(length) + " bytes, more than the game saves";
        return false;
    }
    // A byte past the largest file is asked for, so that one that grew meanwhile is seen.
    bytes.resize(largestSavedFile + 1);
    // Cuts the buffer down to the bytes that really arrived. A file that shrank meanwhile just
    // comes out shorter, and its content is judged by savedFileProblem.
    bytes.resize(readBytes(file, bytes.data(), bytes.size()));
    // The error has to be fetched while the file is still open.
    const int error = readError(file);
    closeFile(file);
    if (error != 0) why = std::string(name) + " cannot be read: " + fileErrorText(error);
    if (error == 0 && bytes.size() > largestSavedFile) why = std::string(name) + " grew while it was read";
    return why.empty();
}

} // namespace

SavesExport exportSavedFiles() {
    std::vector<SavedFile> files;
    std::vector<std::string> names, leftOut;
    for (std::string_view name : savedFileNames) {
        SavedFile file{std::string(name), {}};
        std::string why;
        std::vector<std::string> notes;
        const bool read = readSavedFile(file.name.c_str(), file.bytes, why);
        // The same check runs again at import, which is what keeps an unreadable file from
        // spoiling the whole bundle. The notes are not used here, as a file with notes is still
        // taken.
        if (read) why = savedFileProblem(file.name, file.bytes.data(), file.bytes.size(), notes);
        if (!why.empty()) leftOut.push_back(why);
        // A missing file gets here with an empty why and is skipped without a word.
        if (!read || !why.empty()) continue;
        names.push_back(file.name);
        files.push_back(std::move(file));
    }
    SavesExport made;
    if (files.empty()) {
        made.line = "there are no saved files to export yet";
    } else {
        made.file = encodeSavesBundle(files);
        made.line = "exported " + listed(names);
    }
    // Stands after both branches, so the reasons are also told when nothing could be exported.
    for (const std::string& why : leftOut) made.line += "; left out, as the game would not read it: " + why;
    return made;
}

// Reading checks every file before the first write, so a refused bundle changes nothing on disk.
// The writes themselves are one by one and are not undone if a later one fails.
SavesImport importSavedFiles(const uint8_t* data, size_t length) {
    const SavesBundleRead read = readSavesBundle(data, length);
    SavesImport result;
    if (!read.refusal.empty()) {
        result.line = "not imported: " + read.refusal + "; nothing was changed";
        return result;
    }
    std::vector<std::string> written;
    for (size_t i = 0; i < read.files.size(); ++i) {
        const SavedFile& file = read.files[i];
        if (writeFileWhole(file.name.c_str(), file.bytes.data(), file.bytes.size())) {
            written.push_back(file.name);
            continue;
        }
        // Lists the failed file and those after it, which were not tried. If career1.sav fails
        // after options.cfg with career2.sav still to come, the line says "imported only
        // options.cfg: career1.sav could not be written; career1.sav and career2.sav are left as
        // they were".
        std::vector<std::string> unwritten;
        for (size_t j = i; j < read.files.size(); ++j) unwritten.push_back(read.files[j].name);
        result.outcome = written.empty() ? SavesImport::Refused : SavesImport::PartlyImported;
        result.line = (written.empty() ? "not imported" : "imported only " + listed(written)) + ": " + file.name +
                      " could not be written; " + listed(unwritten) + (unwritten.size() > 1 ? " are" : " is") +
                      " left as " + (unwritten.size() > 1 ? "they were" : "it was");
        return result;
    }
    result.outcome = SavesImport::Imported;
    result.line = "imported " + listed(written);
    // Only the first note is quoted, to keep the message to one line.
    if (!read.notes.empty()) {
        result.line += "; the game will tell at each start what it cannot use in " + std::string(portSettingsFile) +
                       ": " + read.notes.front() + (read.notes.size() > 1 ? " (and more)" : "");
    }
    return result;
}
