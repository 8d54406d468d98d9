// pack_builder ART_DIR OUTPUT: paints the art sheet from the sources named in ART_DIR/manifest.txt
// and writes it as a graphics pack. Any missing, unreadable or wrongly sized source stops the
// build with a message naming the file; no pack is written then.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "builder/sheet_painter.h"
#include "render/graphics_pack_codec.h"

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "pack_builder: %s\n", message.c_str());
    return 1;
}

// The whole pack or nothing: a half-written pack would pass for a current one.
bool writeWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code failure;
    std::filesystem::rename(temporary, path, failure);
    return !failure;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: pack_builder ART_DIR OUTPUT.pak");
    std::vector<uint8_t> sheet;
    std::string error;
    if (!paintSheet(argv[1], sheet, error)) return fail(error);
    if (!writeWhole(argv[2], packSheet(sheet))) return fail(std::string(argv[2]) + ": cannot write the pack");
    return 0;
}
