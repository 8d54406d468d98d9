// icon_maker PACK OUT_DIR: the program's icons, cabrolix_<N>.png for every size the desktop asks
// for, painted from the cab in the graphics pack so that they always match the game's own art.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "common/png_io.h"
#include "icons/icon_painter.h"
#include "render/graphics_pack_codec.h"
#include "render/sheet_layout.h"

namespace {
int fail(const std::string& message) {
    std::fprintf(stderr, "icon_maker: %s\n", message.c_str());
    return 1;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: icon_maker PACK OUT_DIR");
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) return fail(std::string(argv[1]) + ": cannot open");
    std::vector<uint8_t> pack((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> sheet(static_cast<size_t>(sheetByteCount));
    size_t written = 0;
    UnpackStatus status = unpackPack(pack, sheet, &written);
    if (status != UnpackStatus::Complete) return fail(unpackProblemText(argv[1], status, written, sheet.size()));

    RgbaPicture art = cabIconArt(sheet);
    if (art.width == 0) return fail(std::string(argv[1]) + ": the cab's front view is empty");
    const std::filesystem::path outDir = argv[2];
    std::filesystem::create_directories(outDir);
    for (int32_t size : iconSizes) {
        RgbaPicture icon = scaleIcon(art, size);
        std::string path = (outDir / ("cabrolix_" + std::to_string(size) + ".png")).string();
        std::string error;
        if (!writeRgbaPng(path, icon.width, icon.height, icon.rgba, error)) return fail(path + ": " + error);
    }
    return 0;
}
