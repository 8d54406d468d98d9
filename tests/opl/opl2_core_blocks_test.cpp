// The own OPL2 core runs the chip a block at a time and leaves out the operators it cannot hear.
// Whatever the buffers it is asked for, down to one chip sample per call, the samples are the
// same: every envelope, oscillator, feedback and the rhythm noise carry over from block to block.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>
#include "platform/devices/opl2_chip.h"
#include "platform/devices/opl2_core.h"

namespace {

using Writes = std::vector<std::pair<uint8_t, uint8_t>>;

// Writes made before the frame they stand at.
struct Scene {
    std::string name;
    std::vector<std::pair<size_t, Writes>> writes;
    size_t frames = 0;
};

// One operator pair on a channel: modulator and carrier settings for 0x20, 0x40, 0x60, 0x80, 0xE0.
Writes voice(int32_t channel, std::array<uint8_t, 5> modulator, std::array<uint8_t, 5> carrier, uint8_t c0) {
    const int32_t offset = (channel / 3) * 8 + channel % 3;
    Writes writes;
    const uint8_t bases[5] = {0x20, 0x40, 0x60, 0x80, 0xE0};
    for (int32_t i = 0; i < 5; ++i) {
        writes.emplace_back(static_cast<uint8_t>(bases[i] + offset), modulator[i]);
        writes.emplace_back(static_cast<uint8_t>(bases[i] + offset + 3), carrier[i]);
    }
    writes.emplace_back(static_cast<uint8_t>(0xC0 + channel), c0);
    return writes;
}

Writes key(int32_t channel, int32_t fNumber, int32_t block, bool on) {
    return {{static_cast<uint8_t>(0xA0 + channel), static_cast<uint8_t>(fNumber & 0xFF)},
            {static_cast<uint8_t>(0xB0 + channel), static_cast<uint8_t>((on ? 0x20 : 0) | block << 2 | fNumber >> 8)}};
}

Writes joined(std::initializer_list<Writes> parts) {
    Writes all;
    for (const Writes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<Scene> scenes() {
    std::vector<Scene> list;
    // The game's effects: a slow attack, vibrato, a carrier that releases to silence while its
    // modulator holds, then keyed again.
    list.push_back({"effects keyed, released and keyed again",
                    {{0,
                      joined({{{0x01, 0x20}, {0xBD, 0x20}},
                              voice(0, {0x00, 0x00, 0xF0, 0xF0, 0}, {0x01, 0x04, 0x40, 0xF7, 1}, 0),
                              voice(1, {0xC4, 0x00, 0xF0, 0xF0, 0}, {0x02, 0x10, 0x40, 0xF7, 2}, 0),
                              voice(2, {0x01, 0xFF, 0xF0, 0xF0, 0}, {0x04, 0x88, 0x10, 0xF4, 0}, 0),
                              key(0, 500, 2, true),
                              key(1, 700, 4, true),
                              key(2, 600, 5, true)})},
                     {20000, joined({key(0, 500, 2, false), key(1, 700, 4, false), key(2, 600, 5, false)})},
                     {41000, joined({key(0, 520, 2, true), key(1, 690, 4, true)})}},
                    60000});
    // A modulator whose carrier has gone quiet, without feedback; the next note turns feedback
    // on, which starts from what the modulator played while it was not heard.
    list.push_back(
        {"feedback under a silent carrier",
         {{0, joined({voice(3, {0x21, 0x08, 0xF2, 0x30, 0}, {0x21, 0x00, 0xF4, 0x0C, 0}, 0x00), key(3, 580, 4, true)})},
          {9000, key(3, 580, 4, false)},
          {30000, joined({{{0xC3, 0x0E}}, key(3, 610, 4, true)})}},
         45000});
    // Additive channels with deep tremolo and vibrato, and every waveform.
    list.push_back({"additive, tremolo and vibrato",
                    {{0,
                      joined({{{0x01, 0x20}, {0xBD, 0xC0}},
                              voice(4, {0xE1, 0x10, 0xA4, 0x24, 3}, {0xA1, 0x00, 0x84, 0x26, 1}, 0x05),
                              voice(5, {0x61, 0x20, 0x66, 0x45, 2}, {0xE2, 0x04, 0xF5, 0x35, 0}, 0x01),
                              key(4, 400, 3, true),
                              key(5, 800, 5, true)})},
                     {25000, key(4, 400, 3, false)}},
                    40000});
    // The rhythm section: every drum keyed, then the bass drum and snare alone, then none.
    list.push_back({"rhythm section",
                    {{0,
                      joined({{{0x01, 0x20}},
                              voice(6, {0x01, 0x04, 0xF0, 0xF6, 0}, {0x01, 0x04, 0xF0, 0xF6, 0}, 0x06),
                              voice(7, {0x01, 0x04, 0xF0, 0xF6, 0}, {0x01, 0x04, 0xF0, 0xF6, 0}, 0),
                              voice(8, {0x01, 0x04, 0xF0, 0xF6, 0}, {0x01, 0x04, 0xF0, 0xF6, 0}, 0),
                              key(6, 363, 1, false),
                              key(7, 400, 2, false),
                              key(8, 450, 3, false),
                              {{0xBD, 0x3F}}})},
                     {8000, {{0xBD, 0x20}}},
                     {9000, {{0xBD, 0x38}}},
                     {20000, {{0xBD, 0x20}}},
                     {30000, {{0xBD, 0x00}}}},
                    40000});
    return list;
}

// The scene rendered with calls of the given sizes (cycled), writes made between calls.
std::vector<int16_t> render(const Scene& scene, int32_t rate, const std::vector<size_t>& sizes) {
    Opl2Core core(rate);
    std::vector<int16_t> out(scene.frames, 0);
    size_t next = 0, call = 0, at = 0;
    while (at < scene.frames) {
        while (next < scene.writes.size() && scene.writes[next].first <= at) {
            for (auto [index, value] : scene.writes[next].second) core.write(index, value);
            ++next;
        }
        const size_t until = next < scene.writes.size() ? scene.writes[next].first : scene.frames;
        const size_t frames = std::min(sizes[call++ % sizes.size()], until - at);
        core.generate(out.data() + at, frames);
        at += frames;
    }
    return out;
}

TEST(Opl2CoreBlocks, TheSamplesDoNotDependOnTheBuffersAskedFor) {
    const std::vector<std::vector<size_t>> splits = {{1}, {3, 97, 256, 1, 300, 1023}, {255, 257}};
    for (const Scene& scene : scenes()) {
        for (int32_t rate : {Opl2Core::chipRate, 48000, 44100}) {
            const std::vector<int16_t> whole = render(scene, rate, {scene.frames});
            size_t heard = 0;
            for (int16_t sample : whole) heard += sample != 0;
            EXPECT_GT(heard, whole.size() / 4) << scene.name; // the scene makes sound
            for (const std::vector<size_t>& sizes : splits) {
                const std::vector<int16_t> split = render(scene, rate, sizes);
                size_t first = 0;
                while (first < whole.size() && whole[first] == split[first]) ++first;
                EXPECT_EQ(first, whole.size()) << scene.name << " at " << rate << " Hz in calls of " << sizes[0]
                                               << "...: first differs at frame " << first;
            }
        }
    }
}

double rmsOf(const std::vector<int32_t>& samples) {
    double sum = 0.0;
    for (int32_t sample : samples) sum += static_cast<double>(sample) * sample;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

// The chip switched to another core between buffers plays on as that core would from the same
// registers, the writes of the buffer it switched in included.
TEST(Opl2CoreBlocks, ASwitchedChipPlaysAsTheNewCoreFromTheSameRegisters) {
    const Writes setup = joined({{{0x01, 0x20}},
                                 voice(0, {0x00, 0x00, 0xF0, 0xF0, 0}, {0x01, 0x04, 0xF0, 0xF7, 1}, 0),
                                 voice(1, {0xC4, 0x00, 0xF0, 0xF0, 0}, {0x02, 0x10, 0xF0, 0xF7, 2}, 0),
                                 key(0, 500, 2, true),
                                 key(1, 700, 4, true)});
    auto writeAll = [](Opl2Chip& chip, const Writes& writes) {
        for (auto [index, value] : writes) {
            chip.writePort(0x388, index);
            chip.writePort(0x389, value);
        }
    };
    for (auto [from, to] : {std::pair{OplCore::Nuked, OplCore::Own}, std::pair{OplCore::Own, OplCore::Nuked}}) {
        Opl2Chip switched(from);
        switched.open(48000);
        writeAll(switched, setup);
        std::vector<int32_t> before(4800, 0);
        switched.render(before.data(), before.size());
        switched.setCore(to);
        EXPECT_EQ(switched.core(), to);
        writeAll(switched, key(1, 720, 4, true));

        Opl2Chip fresh(to);
        fresh.open(48000);
        writeAll(fresh, setup);
        writeAll(fresh, key(1, 720, 4, true));
        std::vector<int32_t> after(4800, 0), expected(4800, 0);
        switched.render(after.data(), after.size());
        fresh.render(expected.data(), expected.size());
        if (to == OplCore::Own) {
            EXPECT_EQ(after, expected);
        } else {
            // The transistor-level model takes its register writes over chip time: the same
            // note, a few milliseconds apart.
            EXPECT_NEAR(rmsOf(after), rmsOf(expected), rmsOf(expected) * 0.12);
        }
        size_t heard = 0;
        for (int32_t sample : after) heard += sample != 0;
        EXPECT_GT(heard, after.size() / 2);
    }
}

} // namespace
