#pragma once
// Small clips made in code, and measures of what a mixer produced.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/mixer.hpp"

inline std::unique_ptr<AudioClip> SineClip(double hz, double seconds, int rate = 44100, float level = 0.5f) {
    Pcm p;
    p.sampleRate = rate;
    p.channels = 1;
    size_t n = size_t(std::lround(seconds * rate));
    for (size_t i = 0; i < n; ++i) p.samples.push_back(level * float(std::sin(6.283185307179586 * hz * double(i) / rate)));
    return AudioClip::FromPcm(std::move(p), "sine");
}

// 0, 1, 2, ... scaled: each sample tells where in the clip it came from.
inline std::unique_ptr<AudioClip> RampClip(int frames, int rate = 44100, float top = 1.0f) {
    Pcm p;
    p.sampleRate = rate;
    for (int i = 0; i < frames; ++i) p.samples.push_back(top * float(i) / float(frames));
    return AudioClip::FromPcm(std::move(p), "ramp");
}

// Output frames until the voice stops, mixing in blocks of `block`.
inline int FramesUntilDone(Mixer& m, Mixer::VoiceId id, int block = 64, int limit = 1 << 22) {
    std::vector<float> buf(size_t(block) * 2);
    int frames = 0;
    while (m.IsPlaying(id) && frames < limit) {
        m.Mix(buf.data(), block);
        frames += block;
    }
    return frames;
}

struct Energy {
    double left = 0, right = 0;
};
inline Energy ChannelEnergy(const std::vector<float>& stereo) {
    Energy e;
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        e.left += double(stereo[i]) * stereo[i];
        e.right += double(stereo[i + 1]) * stereo[i + 1];
    }
    return e;
}

// Upward zero crossings per second of one channel.
inline double Frequency(const std::vector<float>& samples, int stride, int rate) {
    int crossings = 0;
    for (size_t i = size_t(stride); i < samples.size(); i += size_t(stride))
        if (samples[i - size_t(stride)] < 0 && samples[i] >= 0) ++crossings;
    double seconds = double(samples.size() / size_t(stride)) / rate;
    return crossings / seconds;
}
