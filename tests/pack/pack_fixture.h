// A scratch folder laid out like the game's: run/ as the working directory and data/ beside it,
// so "../data/graphics.pak" can be any pack a test makes.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>
#include <unistd.h>

class ScratchGameFolder {
public:
    ScratchGameFolder() {
        root_ = std::filesystem::temp_directory_path() / ("cabrolix_pack_" + std::to_string(getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "run");
        std::filesystem::create_directories(root_ / "data");
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(root_ / "run");
    }
    ~ScratchGameFolder() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(root_);
    }
    // Writes ../data/graphics.pak with exactly these bytes.
    void writePack(const std::vector<uint8_t>& bytes) const {
        std::ofstream out(root_ / "data" / "graphics.pak", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void removePack() const { std::filesystem::remove(root_ / "data" / "graphics.pak"); }

private:
    std::filesystem::path root_;
    std::filesystem::path previous_;
};
