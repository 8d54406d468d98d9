// Renaming a file relative to the working directory.
#pragma once

// Renames (replacing the target if it exists); false when it fails.
bool renameFile(const char* from, const char* to);
