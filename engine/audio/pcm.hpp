#pragma once
// Decoded sound: interleaved float samples in [-1, 1] at the sound's own rate.
#include <cstddef>
#include <cstdint>
#include <vector>

struct Pcm {
    int sampleRate = 44100;
    int channels = 1;            // 1 or 2
    std::vector<float> samples;  // frames * channels, interleaved

    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    double seconds() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
};
