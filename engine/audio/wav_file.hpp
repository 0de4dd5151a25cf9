#pragma once
// RIFF WAVE reading and writing. Dependency-free on purpose: the sound synthesiser
// (tools/soundsynth) compiles this file too, so the game and its content build
// agree on one format.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/pcm.hpp"

// 8-, 16-, 24- and 32-bit integer PCM and 32-bit float, mono or stereo (more
// channels are folded down to stereo). Empty when the bytes are no such file.
std::optional<Pcm> DecodeWav(const uint8_t* data, size_t size);

// Writes 16-bit PCM; samples are clamped to [-1, 1]. False when the file cannot be written.
bool WriteWav16(const std::string& path, const Pcm& pcm);

// A 16-bit WAV written in pieces (what a headless run mixes, frame after frame);
// the header's sizes are filled in on Close.
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter() { Close(); }
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool Open(const std::string& path, int sampleRate, int channels);
    void Append(const float* interleaved, size_t frames);
    void Append(const int16_t* interleaved, size_t frames);
    bool Close();  // true when everything reached the disk
    bool isOpen() const { return file_ != nullptr; }
    size_t framesWritten() const { return frames_; }

private:
    std::FILE* file_ = nullptr;
    int channels_ = 0, sampleRate_ = 0;
    size_t frames_ = 0;
    bool failed_ = false;
    std::vector<int16_t> scratch_;
};

int16_t FloatToPcm16(float s);
