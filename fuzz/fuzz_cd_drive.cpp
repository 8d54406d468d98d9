// The virtual CD drive and the music-file length reader take bytes they do not control: device
// requests from conventional memory and the headers of files in the music folder.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>
#include "platform/devices/audio_file_length.h"
#include "platform/devices/virtual_cd_drive.h"

namespace {

class FuzzMemory : public ConventionalMemory {
public:
    explicit FuzzMemory(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    bool read(uint32_t linear, void* data, size_t length) override {
        if (linear > bytes_.size() || length > bytes_.size() - linear) return false;
        std::memcpy(data, bytes_.data() + linear, length);
        return true;
    }
    bool write(uint32_t linear, const void* data, size_t length) override {
        if (linear > bytes_.size() || length > bytes_.size() - linear) return false;
        std::memcpy(bytes_.data() + linear, data, length);
        return true;
    }

private:
    std::vector<uint8_t> bytes_;
};

// A drive with a disc of two short tracks, made once in the temporary folder.
VirtualCdDrive& discDrive() {
    static VirtualCdDrive drive;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "cabrolix-fuzz-disc";
    std::filesystem::create_directories(folder);
    for (const char* name : {"track02.wav", "track03.wav"}) {
        // 8000 frames of 8-bit mono at 8 kHz: one second.
        std::vector<uint8_t> wav = {'R', 'I', 'F', 'F', 0, 0, 0,   0,   'W', 'A',  'V',  'E',  'f', 'm',  't',
                                    ' ', 16,  0,   0,   0, 1, 0,   1,   0,   0x40, 0x1F, 0,    0,   0x40, 0x1F,
                                    0,   0,   1,   0,   8, 0, 'd', 'a', 't', 'a',  0x40, 0x1F, 0,   0};
        wav.resize(wav.size() + 8000, 0x80);
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    }
    drive.load(folder.string());
    return drive;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    volatile double seconds = audioBytesSeconds(bytes);
    (void)seconds;

    static VirtualCdDrive& drive = discDrive();
    // The first 26 bytes are the request, all of it is the memory the request points into.
    uint8_t request[26] = {};
    std::memcpy(request, data, size < sizeof request ? size : sizeof request);
    FuzzMemory memory(bytes);
    drive.request(request, sizeof request, memory);
    RealModeRegisters registers;
    registers.eax = 0x1510;
    registers.ecx = VirtualCdDrive::driveNumber;
    registers.es = size > 1 ? data[0] : 0;
    registers.ebx = size > 2 ? data[1] : 0;
    drive.interrupt(registers, memory);
    drive.advance(size / 75.0);
    return 0;
}
