// Which emulator core makes the FM chip's samples, and the names a player gives them.
#pragma once
#include <string_view>

enum class OplCore {
    Own,   // the project's own OPL2 core: the default, and the only one the browser build has
    Nuked, // the transistor-level OPL3 model, run in its OPL2 mode
    Mame,  // the table-driven YM3812 model
};

// The names the command line and the settings file accept, as a player reads them.
inline constexpr std::string_view oplCoreNames = "own or nuked";

// The core a name stands for; false, leaving `core` as it was, for any other name.
bool oplCoreNamed(std::string_view name, OplCore& core);
// The name of a core a player can choose ("own" for one that has no name of its own).
std::string_view oplCoreName(OplCore core);
