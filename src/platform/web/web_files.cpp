#include "platform/web/web_files.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <unistd.h>

#include "platform/devices/saved_files.h"
#include "platform/web/web_page.h"

namespace {

constexpr const char* kRunFolder = "/cabrolix/run";

// Each save is written back as soon as it is whole, so a closed tab loses nothing.
void writeBack(const char*) { cabrolixFilesSync(); }

} // namespace

void webFilesStart() {
    cabrolixFilesMount(kRunFolder);
    while (cabrolixFilesReady() == 0) emscripten_sleep(5);
    if (::chdir(kRunFolder) != 0) std::perror("cabrolix: run folder");
    setFileSavedHook(writeBack);
}

void webFilesFinish() {
    while (cabrolixFilesSyncing() != 0) emscripten_sleep(5);
}
