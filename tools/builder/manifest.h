// The art manifest: which source file paints which sheet rectangle, and how.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ManifestEntry {
    std::string target; // a sheet rectangle or block name
    std::string source; // path relative to the art folder
    bool dither = false;
    int32_t line = 0;
};

// Reads "target source [dither]" lines; '#' starts a comment. False with a reason on failure.
bool readManifest(const std::string& path, std::vector<ManifestEntry>& entries, std::string& error);
