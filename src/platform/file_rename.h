// Renaming a file relative to the working directory.
#pragma once

// Renames (replacing the target if it exists); false when it fails.
bool renameFile(const char* from, const char* to);

enum class RenameResult { Done, TargetExists, Failed };
// Renames without ever replacing: TargetExists when something of that name is already there.
RenameResult renameFileKeeping(const char* from, const char* to);
