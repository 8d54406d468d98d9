// The port's own settings, kept in cabrolix.cfg beside options.cfg (which stays the design's 368
// bytes): what the design never asked the player about. The settings file and the command line
// name them, and their values, the same way.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include "platform/devices/opl_core_choice.h"

struct PortSettings {
    bool musicRepeat = true; // a CD track that ends starts again, as on a CD player set to repeat
    int32_t soundDevice = 0; // the sound question's answer: 0 ask, 1 FM synthesizer, 2 PC speaker
    int32_t screen = 0;      // the screen question's answer: 0 ask, 1 320x200, 2 640x480
    bool fullscreen = false;
    bool integerScale = false;
    OplCore fmCore = OplCore::Own;
};

enum class PortSettingId { MusicRepeat, SoundDevice, Screen, Fullscreen, IntegerScale, FmCore };

// One setting: its name, the comment written above it in the file, and the values it takes as
// a player reads them ("yes or no").
struct PortSettingInfo {
    PortSettingId id;
    std::string_view name;
    std::string_view comment;
    std::string_view values;
};

// Every setting, in the order the file lists them.
std::span<const PortSettingInfo> portSettingList();
// The setting of this name; nullptr for a name that is none.
const PortSettingInfo* findPortSetting(std::string_view name);
// Sets one setting from the text of its value; false, leaving the record as it was, for a value
// the setting does not take.
bool setPortSetting(PortSettings& settings, const PortSettingInfo& setting, std::string_view value);
// A setting's value as the file writes it.
std::string_view portSettingValue(const PortSettings& settings, const PortSettingInfo& setting);

// How the machine opens: the window, the sound device and the FM chip's core, and whether the CD
// drive repeats.
struct LaunchOptions {
    bool fullscreen = false;
    bool integerScale = false;
    bool sound = true; // false opens no audio device (--no-sound)
    OplCore fmCore = OplCore::Own;
    bool musicRepeat = true;
    // Presents wait for the display and are held to its refresh; a timed demo draws flat out.
    bool paced = true;
};

// What the platform does with these settings; sound false opens no audio device.
LaunchOptions launchOptionsFor(const PortSettings& settings, bool sound);
