/*
 * Splits the manifest into entries line by line, stopping at the first bad line with the entries
 * before it already appended.
 */
#include "builder/manifest.h"

#include <fstream>
#include <sstream>

bool readManifest(const std::string& path, std::vector<ManifestEntry>& entries, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open the manifest";
        return false;
    }
    std::string text;
    int32_t lineNumber = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        size_t hash = text.find('#');
        // The cut comes before the split into words, so a file name cannot contain '#', nor, being
        // one word, a space.
        if (hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        ManifestEntry entry;
        entry.line = lineNumber;
        // Blank and comment-only lines have no first word; they are skipped but still counted, so
        // entry.line matches the file.
        if (!(words >> entry.target)) continue;
        if (!(words >> entry.source)) {
            error = path + ":" + std::to_string(lineNumber) + ": " + entry.target + " names no source file";
            return false;
        }
        std::string option;
        while (words >> option) {
            if (option == "dither") {
                entry.dither = true;
            } else {
                error = path + ":" + std::to_string(lineNumber) + ": unknown option '" + option + "'";
                return false;
            }
        }
        entries.push_back(entry);
    }
    return true;
}
