/*
 * Keeps a single hook: setting another replaces it, null silences notifications.
 */
#include "platform/devices/saved_files.h"

namespace {
FileSavedHook savedHook = nullptr;
}

void setFileSavedHook(FileSavedHook hook) { savedHook = hook; }

void notifyFileSaved(const char* name) {
    if (savedHook != nullptr) savedHook(name);
}
