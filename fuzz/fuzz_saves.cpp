// Fuzzes a saves file as the page's "Import saves" hands it over: any bytes are read and checked
// without a crash, an accepted one holds only the game's own files, each once and each one the
// game takes, and it is exactly the saves file those files make.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/crc32.h"
#include "garage/saves_bundle.h"

namespace {

void readAndCheck(const uint8_t* data, size_t size) {
    const SavesBundleRead read = readSavesBundle(data, size);
    if (!read.refusal.empty()) {
        if (!read.files.empty() || !read.notes.empty()) std::abort();
        return;
    }
    for (size_t i = 0; i < read.files.size(); ++i) {
        const SavedFile& file = read.files[i];
        bool known = false;
        for (std::string_view name : savedFileNames) known = known || file.name == name;
        if (!known) std::abort();
        for (size_t j = 0; j < i; ++j) {
            if (read.files[j].name == file.name) std::abort();
        }
        std::vector<std::string> notes;
        if (!savedFileProblem(file.name, file.bytes.data(), file.bytes.size(), notes).empty()) std::abort();
    }
    const std::vector<uint8_t> again = encodeSavesBundle(read.files);
    if (again.size() != size || std::memcmp(again.data(), data, size) != 0) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    readAndCheck(data, size);
    // The same bytes behind a right header and under a right checksum, so that the layout of
    // the files and the checks of each reach past the checksum.
    if (size >= 4) {
        std::vector<uint8_t> sealed(data, data + size);
        const uint8_t header[10] = {'C', 'B', 'R', 'X', 'S', 'A', 'V', 'E', savesBundleVersion, 0};
        sealed.insert(sealed.begin(), header, header + sizeof header);
        const size_t end = sealed.size() - 4;
        const uint32_t crc = crc32(sealed.data(), end);
        for (int i = 0; i < 4; ++i) sealed[end + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (8 * i));
        readAndCheck(sealed.data(), sealed.size());
    }
    return 0;
}
