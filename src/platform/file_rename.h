// Renaming a file relative to the working directory.
#pragma once
#include <string>

// Renames (replacing the target if it exists); false when it fails.
bool renameFile(const char* from, const char* to);

enum class RenameResult { Done, TargetExists, Failed };
// Renames without ever replacing: TargetExists when something of that name is already there.
RenameResult renameFileKeeping(const char* from, const char* to);

// Moves a damaged file aside under the first free name of "NAME.damaged", "NAME.damaged.2",
// "NAME.damaged.3", ..., never over anything already there; the name it now has, or "" when it
// could not be moved and still stands where it was.
std::string keepDamagedFile(const std::string& name);
