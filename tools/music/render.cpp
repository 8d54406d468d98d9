/*
 * Renders a score offline with FluidSynth. renderSequence sets up a synth of its own, gives each
 * instrument its channel, sound and mixer settings, and then walks the events in order,
 * alternating between rendering samples up to an event and applying it. The held SoundFont is a
 * second, idle synth that plays nothing and is there only for its loaded samples.
 */
#include "music/render.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

struct SynthDeleter {
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};

} // namespace

struct SoundFontHold::Synth {
    // Declared before the synth because the synth is built from these settings; members are
    // destroyed in reverse, so the synth also goes first.
    std::unique_ptr<fluid_settings_t, SynthDeleter> settings{new_fluid_settings()};
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth{new_fluid_synth(settings.get())};
};

// The result of the load is not looked at here; renderSequence loads the font itself and throws if
// that fails.
SoundFontHold::SoundFontHold(const std::string& soundFont) : synth_(new Synth) {
    if (synth_->synth) {
        fluid_synth_sfload(synth_->synth.get(), soundFont.c_str(), 1);
    }
}

SoundFontHold::~SoundFontHold() { delete synth_; }

StereoBuffer renderSequence(const Score& score, const Sequence& sequence, const std::string& soundFont) {
    std::unique_ptr<fluid_settings_t, SynthDeleter> settings(new_fluid_settings());
    // Fixed settings and one rendering thread inside the synth: the same score gives the same samples.
    fluid_settings_setnum(settings.get(), "synth.sample-rate", renderRate);
    fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
    fluid_settings_setint(settings.get(), "synth.polyphony", 256);
    fluid_settings_setnum(settings.get(), "synth.gain", 0.4);
    fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 1);
    fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 0);
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(settings.get()));
    if (!synth || fluid_synth_sfload(synth.get(), soundFont.c_str(), 1) == FLUID_FAILED) {
        throw std::runtime_error(soundFont + ": the SoundFont cannot be loaded");
    }
    fluid_synth_set_reverb_group_roomsize(synth.get(), -1, 0.55);
    fluid_synth_set_reverb_group_damp(synth.get(), -1, 0.35);
    fluid_synth_set_reverb_group_width(synth.get(), -1, 0.9);
    fluid_synth_set_reverb_group_level(synth.get(), -1, 0.7);

    const std::vector<int32_t> channels = instrumentChannels(score);
    for (size_t i = 0; i < score.instruments.size(); ++i) {
        const Instrument& inst = score.instruments[i];
        const int channel = channels[i];
        if (inst.drums) {
            // Bank 128 is where FluidSynth keeps percussion kits, and 1 is the id of the first
            // font loaded. Scores count programs from 1 and MIDI from 0, hence the minus one.
            fluid_synth_program_select(synth.get(), channel, 1, 128, inst.program - 1);
        } else {
            fluid_synth_program_change(synth.get(), channel, inst.program - 1);
        }
        fluid_synth_cc(synth.get(), channel, 7, inst.volume);
        // Maps -100..100 around the MIDI centre 64: -100 gives 1, 0 gives 64 and 100 gives 127.
        fluid_synth_cc(synth.get(), channel, 10, std::clamp(64 + inst.pan * 63 / 100, 0, 127));
        fluid_synth_cc(synth.get(), channel, 91, inst.reverb);
        fluid_synth_cc(synth.get(), channel, 93, inst.chorus);
    }

    const size_t total = static_cast<size_t>(std::ceil((sequence.endSeconds + score.tail) * renderRate));
    StereoBuffer out;
    out.left.assign(total, 0.0f);
    out.right.assign(total, 0.0f);
    size_t done = 0;
    // Renders from where the last call stopped up to `frame`, capped at the buffer's end. An event
    // at 1.5 s stops it at frame 72000, so the note starts on that very sample. A frame already
    // passed renders nothing, so the events need to come in time order.
    auto renderTo = [&](size_t frame) {
        frame = std::min(frame, total);
        while (done < frame) {
            const int chunk = static_cast<int>(std::min<size_t>(frame - done, 4096));
            fluid_synth_write_float(synth.get(), chunk, out.left.data() + done, 0, 1, out.right.data() + done, 0, 1);
            done += static_cast<size_t>(chunk);
        }
    };
    for (const MidiEvent& event : sequence.events) {
        renderTo(static_cast<size_t>(std::llround(event.seconds * renderRate)));
        if (event.kind == MidiEvent::NoteOn) {
            fluid_synth_noteon(synth.get(), event.channel, event.key, event.velocity);
        } else {
            fluid_synth_noteoff(synth.get(), event.channel, event.key);
        }
    }
    // Fills what is left after the last event, where released notes and reverb die away.
    renderTo(total);
    return out;
}
