// The run folder's saved files into a saves file and back (see saves_bundle.h for the file):
// what the browser's "Export saves" and "Import saves" call.
#pragma once
#include <cstddef>
#include <cstdint>
#include "platform/saves_transfer.h"

// A saves file of the saved files in the working directory that the game would read, in the
// order of savedFileNames; a missing one is left out, and so is one the game would not read
// (the line says which and why), so that the saves file stays one that imports.
SavesExport exportSavedFiles();
// Reads a saves file and, only when the game takes every file in it, writes each whole over the
// file of its name (a file it does not hold stays as it is); the line tells what was written.
SavesImport importSavedFiles(const uint8_t* data, size_t length);
