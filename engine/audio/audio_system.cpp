/*
 * Owns the game's mixer, output device and WAV writer in one state built on first use. A hook in
 * the frame loop's sound list calls EndFrame, which syncs the registered sources and, with no
 * device open, mixes the frames that the elapsed time calls for. Start closes the earlier outputs
 * before it chooses a new one.
 */
#include "engine/audio/audio_system.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/audio/wav_file.hpp"
#include "engine/core/frame_loop.hpp"
#include "engine/core/log.hpp"

namespace {
struct State {
    Mixer mixer;
    AudioDevice device;
    WavWriter writer;
    std::vector<AudioSource*> sources;
    std::vector<float> buffer;
    double owedFrames = 0;  // output frames due but not yet mixed (48 kHz is 800 a frame, 44.1 kHz 735)
};
// Never destroyed: players may still be torn down during exit.
State& S() {
    static State* s = new State();
    return *s;
}

// Exists for its initializer, which adds the hook; the value itself carries nothing.
const bool hooked = [] {
    FrameLoop::Systems().sound.push_back([](float dt) { Audio::EndFrame(dt); });
    return true;
}();
}  // namespace

Mixer& Audio::mixer() { return S().mixer; }

bool Audio::Start(const StartOptions& o) {
    State& s = S();
    Stop();
    // Must come before the writer opens, because the WAV header takes its rate from the mixer.
    s.mixer.SetSampleRate(o.sampleRate);
    s.owedFrames = 0;
    if (!o.audioOut.empty()) {
        if (!s.writer.Open(o.audioOut, s.mixer.sampleRate(), 2)) {
            Log::Error("AUDIO", "could not write the sound to " + o.audioOut);
            return false;
        }
        return true;
    }
    if (!o.headless) {
        std::string error;
        if (!s.device.Open(s.mixer, o.sampleRate, &error)) Log::Warn("AUDIO", "no sound: " + error);
    }
    return true;
}

bool Audio::Stop() {
    State& s = S();
    s.device.Close();
    return s.writer.Close();
}

bool Audio::deviceOpen() { return S().device.isOpen(); }

void Audio::EndFrame(float dt) {
    (void)hooked;
    State& s = S();
    for (AudioSource* src : s.sources) src->Sync();
    if (s.device.isOpen()) return;  // the device's callback mixes
    s.owedFrames += double(dt) * s.mixer.sampleRate();
    // The small bump lets a sum such as 734.9999999 count as 735 instead of slipping to 734. Real
    // fractions stay owed to the next call.
    int frames = int(std::floor(s.owedFrames + 1e-6));
    if (frames <= 0) return;
    s.owedFrames -= frames;
    s.buffer.resize(size_t(frames) * 2);
    // Mixes even with no file open, so that voices still advance and end.
    s.mixer.Mix(s.buffer.data(), frames);
    if (s.writer.isOpen()) s.writer.Append(s.buffer.data(), size_t(frames));
}

void Audio::Register(AudioSource* src) {
    auto& v = S().sources;
    // Awake and each Play register the source, and a duplicate entry would sync it twice a frame.
    if (std::find(v.begin(), v.end(), src) == v.end()) v.push_back(src);
}

void Audio::Unregister(AudioSource* src) {
    auto& v = S().sources;
    v.erase(std::remove(v.begin(), v.end(), src), v.end());
}
