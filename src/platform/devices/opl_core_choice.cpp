/*
 * Translates core names to OplCore values and back; matching is exact and case-sensitive, and Mame
 * reads back as "own".
 */
#include "platform/devices/opl_core_choice.h"

bool oplCoreNamed(std::string_view name, OplCore& core) {
    if (name == "own") {
        core = OplCore::Own;
        return true;
    }
    if (name == "nuked") {
        core = OplCore::Nuked;
        return true;
    }
    return false;
}

std::string_view oplCoreName(OplCore core) { return core == OplCore::Nuked ? "nuked" : "own"; }
