// Word that a file was saved whole, for a backend whose storage must be written back after
// each save (the browser's).
#pragma once

using FileSavedHook = void (*)(const char* name);
// Called after every successful writeFileWhole; nullptr (the default) calls nothing.
void setFileSavedHook(FileSavedHook hook);
// Tells the hook, if any, that this file is now saved.
void notifyFileSaved(const char* name);
