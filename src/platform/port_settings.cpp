/*
 * Maps the names and value texts of settings to the fields of a PortSettings record and back. A
 * caller looks a name up in one constant table, then passes the entry it found to the setter or
 * the reader, which pick the field by the entry's id. The words accepted and the words given back
 * are spelled out separately, so a new value has to be added to both, and to the table's help
 * text.
 */
#include "platform/port_settings.h"

#include <array>

namespace {

constexpr std::string_view yesOrNo = "yes or no";

// The size is fixed: with fewer entries than 6 the rest would be blank ones with an empty name.
// Lookups hand out pointers into this table, which lasts as long as the program.
constexpr std::array<PortSettingInfo, 6> settingList = {{
    {PortSettingId::MusicRepeat,
     "music_repeat",
     "yes: a piece of music that ends starts again, as a CD player set to repeat does; no: it plays once",
     yesOrNo},
    {PortSettingId::SoundDevice,
     "sound_device",
     "Answer to the sound question: ask (at every start), fm (Adlib/Sound Blaster) or speaker (PC Speaker)",
     "ask, fm or speaker"},
    {PortSettingId::Screen,
     "screen",
     "Answer to the screen question: ask (at every start), 320x200 (VGA) or 640x480 (SVGA)",
     "ask, 320x200 or 640x480"},
    {PortSettingId::Fullscreen,
     "fullscreen",
     "yes: start in fullscreen; no: in a window (Alt+Enter switches while playing)",
     yesOrNo},
    {PortSettingId::IntegerScale,
     "integer_scale",
     "yes: scale the picture by whole multiples only, black around it; no: fill the window",
     yesOrNo},
    {PortSettingId::FmCore,
     "fm_core",
     "The FM chip's emulator: own, or nuked (a transistor-level model, much heavier on the processor)",
     oplCoreNames},
}};

// Which of the names a value is: its place in the list, or -1.
int32_t choiceOf(std::string_view value, std::initializer_list<std::string_view> names) {
    int32_t place = 0;
    for (std::string_view name : names) {
        if (value == name) return place;
        ++place;
    }
    return -1;
}

bool setYesOrNo(bool& field, std::string_view value) {
    // The order of the names matters: "no" is place 0 and "yes" place 1. The match is exact, so
    // "Yes" is refused and the field keeps its value.
    const int32_t choice = choiceOf(value, {"no", "yes"});
    if (choice < 0) return false;
    field = choice == 1;
    return true;
}

bool setAnswer(int32_t& field, std::string_view value, std::string_view first, std::string_view second) {
    // The place in the list is itself the number stored: for the screen, "640x480" comes third and
    // is kept as 2, "ask" as 0.
    const int32_t choice = choiceOf(value, {"ask", first, second});
    if (choice < 0) return false;
    field = choice;
    return true;
}

std::string_view yesNo(bool value) { return value ? "yes" : "no"; }

} // namespace

std::span<const PortSettingInfo> portSettingList() { return settingList; }

const PortSettingInfo* findPortSetting(std::string_view name) {
    for (const PortSettingInfo& setting : settingList) {
        if (setting.name == name) return &setting;
    }
    return nullptr;
}

bool setPortSetting(PortSettings& settings, const PortSettingInfo& setting, std::string_view value) {
    switch (setting.id) {
    case PortSettingId::MusicRepeat: return setYesOrNo(settings.musicRepeat, value);
    case PortSettingId::SoundDevice: return setAnswer(settings.soundDevice, value, "fm", "speaker");
    case PortSettingId::Screen: return setAnswer(settings.screen, value, "320x200", "640x480");
    case PortSettingId::Fullscreen: return setYesOrNo(settings.fullscreen, value);
    case PortSettingId::IntegerScale: return setYesOrNo(settings.integerScale, value);
    case PortSettingId::FmCore: return oplCoreNamed(value, settings.fmCore);
    }
    return false;
}

std::string_view portSettingValue(const PortSettings& settings, const PortSettingInfo& setting) {
    switch (setting.id) {
    case PortSettingId::MusicRepeat: return yesNo(settings.musicRepeat);
    case PortSettingId::SoundDevice:
        // A number other than 1 or 2 reads as "ask", the same word that 0 gives.
        return settings.soundDevice == 1 ? "fm" : settings.soundDevice == 2 ? "speaker" : "ask";
    case PortSettingId::Screen: return settings.screen == 1 ? "320x200" : settings.screen == 2 ? "640x480" : "ask";
    case PortSettingId::Fullscreen: return yesNo(settings.fullscreen);
    case PortSettingId::IntegerScale: return yesNo(settings.integerScale);
    case PortSettingId::FmCore: return oplCoreName(settings.fmCore);
    }
    return "";
}

LaunchOptions launchOptionsFor(const PortSettings& settings, bool sound) {
    // No setting holds `paced`, so it keeps its default of true; a caller that wants a timed demo
    // has to clear it afterwards.
    LaunchOptions options;
    options.fullscreen = settings.fullscreen;
    options.integerScale = settings.integerScale;
    options.sound = sound;
    options.fmCore = settings.fmCore;
    options.musicRepeat = settings.musicRepeat;
    return options;
}
