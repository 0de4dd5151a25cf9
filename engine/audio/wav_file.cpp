/*
 * Reads WAV bytes into float samples and writes 16-bit WAV files. DecodeWav walks the chunks,
 * noting the format and where the samples lie, and checks both before it converts anything.
 * WavWriter starts a file with a header for zero frames, counts frames as they are appended and
 * rewrites the header in Close, so the sizes are right only after Close. Write errors gather in
 * failed_ until Close reports them.
 */
#include "engine/audio/wav_file.hpp"

#include <cmath>
#include <cstring>

namespace {
// Built byte by byte, so neither the alignment of p nor the machine's byte order matters.
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

float SampleAt(const uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        float f;
        // Copied because p may not be aligned for a float. Infinities and NaN become silence.
        std::memcpy(&f, p, 4);
        return std::isfinite(f) ? f : 0.0f;
    }
    switch (bits) {
    // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 about
    // 0.992.
    case 8: return (float(p[0]) - 128.0f) / 128.0f;
    case 16: return float(int16_t(U16(p))) / 32768.0f;
    // The three bytes fill the top of the word so that their sign bit lands in bit 31; shifting
    // back down carries the sign along. FF FF FF becomes -1, not 16777215.
    case 24: return float(int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8) / 8388608.0f;
    default: return float(double(int32_t(U32(p))) / 2147483648.0);
    }
}

void PutU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
void PutU16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

void Header(uint8_t (&h)[44], int rate, int channels, size_t frames) {
    uint32_t dataBytes = uint32_t(frames * size_t(channels) * 2);
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 is 36, plus the samples.
    PutU32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    PutU32(h + 16, 16);
    PutU16(h + 20, 1);
    PutU16(h + 22, uint16_t(channels));
    PutU32(h + 24, uint32_t(rate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    PutU32(h + 28, uint32_t(rate * channels * 2));
    PutU16(h + 32, uint16_t(channels * 2));
    PutU16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    PutU32(h + 40, dataBytes);
}
}  // namespace

int16_t FloatToPcm16(float s) {
    // NaN would pass both limits below, as its comparisons are false, and reach the integer cast.
    if (!(s == s)) s = 0;  // NaN
    // Scaling by 32767 keeps 1.0 in range: 1.0 gives 32767, 0.5 gives 16384 and -1.0 gives -32767.
    float v = std::round(s * 32767.0f);
    if (v > 32767.0f) v = 32767.0f;
    if (v < -32768.0f) v = -32768.0f;
    return int16_t(v);
}

std::optional<Pcm> DecodeWav(const uint8_t* data, size_t size) {
    if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return std::nullopt;
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* pcm = nullptr;
    size_t pcmBytes = 0;
    // Chunks may come in any order; odd sizes are padded to even.
    for (size_t at = 12; at + 8 <= size;) {
        uint32_t len = U32(data + at + 4);
        const uint8_t* body = data + at + 8;
        // Cannot wrap below zero, as the loop condition keeps at + 8 within size.
        size_t avail = size - (at + 8);
        if (std::memcmp(data + at, "fmt ", 4) == 0 && len >= 16 && avail >= 16) {
            format = U16(body);
            channels = U16(body + 2);
            rate = U32(body + 4);
            bits = U16(body + 14);
            if (format == 0xFFFE && len >= 26 && avail >= 26) format = U16(body + 24);  // extensible: the sub-format
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            pcm = body;
            pcmBytes = len < avail ? len : avail;  // a truncated file keeps what it has
        }
        // Tested before moving on, so a chunk that claims more than is left ends the walk.
        if (len > avail) break;
        // A chunk of 5 bytes moves on by 14: 8 for its header, 5 for the body and 1 of padding.
        at += 8 + size_t(len) + (len & 1);
    }
    bool isFloat = format == 3;
    bool bitsOk = isFloat ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    // Waits until the walk is over because the data may come before the format. Refusing zero
    // channels also keeps the division by frameBytes below from dividing by zero.
    if (!pcm || (format != 1 && format != 3) || !bitsOk || channels < 1 || rate < 1000 || rate > 384000) return std::nullopt;

    int bytesPer = bits / 8;
    size_t frameBytes = size_t(bytesPer) * size_t(channels);
    // Drops an incomplete last frame: 10 bytes at 4 a frame make 2 frames.
    size_t frames = pcmBytes / frameBytes;
    Pcm out;
    out.sampleRate = int(rate);
    out.channels = channels == 1 ? 1 : 2;
    out.samples.resize(frames * size_t(out.channels));
    for (size_t f = 0; f < frames; ++f) {
        const uint8_t* p = pcm + f * frameBytes;
        if (channels == 1) {
            out.samples[f] = SampleAt(p, bits, isFloat);
        } else {
            // Beyond stereo, the extra channels go to both sides at half level.
            float l = SampleAt(p, bits, isFloat), r = SampleAt(p + bytesPer, bits, isFloat);
            for (int c = 2; c < channels; ++c) {
                float e = 0.5f * SampleAt(p + c * bytesPer, bits, isFloat);
                l += e;
                r += e;
            }
            out.samples[2 * f] = l;
            out.samples[2 * f + 1] = r;
        }
    }
    return out;
}

bool WriteWav16(const std::string& path, const Pcm& pcm) {
    WavWriter w;
    if (!w.Open(path, pcm.sampleRate, pcm.channels)) return false;
    w.Append(pcm.samples.data(), pcm.frames());
    // Append returns nothing, so a failed write shows up in this result.
    return w.Close();
}

bool WavWriter::Open(const std::string& path, int sampleRate, int channels) {
    // Finishes the header of a file still open before its handle is replaced.
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return false;
    channels_ = channels;
    frames_ = 0;
    failed_ = false;
    uint8_t h[44];
    Header(h, sampleRate, channels, 0);
    sampleRate_ = sampleRate;
    failed_ = std::fwrite(h, 1, sizeof h, file_) != sizeof h;
    return !failed_;
}

void WavWriter::Append(const float* interleaved, size_t frames) {
    if (!file_) return;
    scratch_.resize(frames * size_t(channels_));
    for (size_t i = 0; i < scratch_.size(); ++i) scratch_[i] = FloatToPcm16(interleaved[i]);
    Append(scratch_.data(), frames);
}

void WavWriter::Append(const int16_t* interleaved, size_t frames) {
    if (!file_ || frames == 0) return;
    // WAV is little-endian, like every machine the game runs on.
    size_t n = frames * size_t(channels_);
    if (std::fwrite(interleaved, sizeof(int16_t), n, file_) != n) failed_ = true;
    frames_ += frames;
}

bool WavWriter::Close() {
    // With no file open, a repeated call gives the last file's result again.
    if (!file_) return !failed_;
    uint8_t h[44];
    Header(h, sampleRate_, channels_, frames_);
    // The header has the same 44 bytes as the first one, so it replaces that in place and leaves
    // the samples alone.
    if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(h, 1, sizeof h, file_) != sizeof h) failed_ = true;
    // Closing flushes what is still buffered, so a full disk may show only here.
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}
