/*
 * Checks that sound files turn into the right float samples, and that unusable input gives no
 * clip. WAV input is put together byte by byte and decoded from memory, once for each sample
 * format. Other tests write files with the engine's own writer, whole or in pieces, and load them
 * back. An Ogg file is made by running sox on a generated sine, and the last test finds a clip by
 * name under a temporary resource root. Files on disk share one temporary folder, so each test
 * uses file names of its own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "audio_test_util.hpp"
#include "engine/audio/wav_file.hpp"
#include "engine/core/scene/resources.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {
// This program's own folder for the sound files it writes, gone at its exit.
fs::path TempDir() {
    // A function-local static: the folder is made at the first call, and later calls return the
    // same one.
    static TempFolder temp("audio");
    return temp.path();
}

// A WAV file as bytes: header fields written out by hand, so the decoder is
// tested against the format, not against our own writer.
std::vector<uint8_t> WavBytes(int format, int channels, int rate, int bits, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> b;
    // WAV numbers are little-endian, so the lowest byte goes first: 0x01020304 is stored as 04 03
    // 02 01.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
    };
    b.reserve(64 + data.size());
    tag("RIFF");
    // The RIFF size counts everything after this field: the WAVE tag, the fmt chunk (8 + 16), the
    // LIST chunk (8 + 6) and the data chunk (8 + data). With 4 data bytes it is 54, in a file of
    // 62 bytes.
    u32(uint32_t(4 + 8 + 16 + 8 + 6 + 8 + data.size()));
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(uint16_t(format));
    u16(uint16_t(channels));
    u32(uint32_t(rate));
    // Bytes per second, then bytes per frame: 16-bit mono at 22050 Hz gives 44100 and 2. The
    // broken headers further down pass through the same sums, so zero channels give 0 for both.
    u32(uint32_t(rate * channels * bits / 8));
    u16(uint16_t(channels * bits / 8));
    u16(uint16_t(bits));
    tag("LIST");  // a chunk the decoder must skip
    // The chunk's length covers the four letters of INFO and the two zero bytes after them.
    u32(6);
    tag("INFO");
    u16(0);
    tag("data");
    u32(uint32_t(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

struct FormatCase {
    const char* name;
    // The format is the WAV format tag: 1 for integer PCM, 3 for IEEE float.
    int format, bits;
    std::vector<uint8_t> data;  // two mono samples
    float first, second;
};

class WavFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(WavFormats, DecodeToFloats) {
    const FormatCase& c = GetParam();
    auto bytes = WavBytes(c.format, 1, 22050, c.bits, c.data);
    auto clip = AudioClip::FromMemory(bytes.data(), bytes.size(), "x");
    ASSERT_TRUE(clip) << c.name;
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    // Stops the test here if the count is wrong, because the checks below index both samples.
    ASSERT_EQ(clip->samples(), 2u);
    EXPECT_NEAR(clip->pcm.samples[0], c.first, 1e-4);
    EXPECT_NEAR(clip->pcm.samples[1], c.second, 1e-4);
}

// Copies the floats in the machine's own byte order, which is the WAV order on a little-endian
// machine.
std::vector<uint8_t> FloatBytes(float a, float b) {
    std::vector<uint8_t> v(8);
    std::memcpy(v.data(), &a, 4);
    std::memcpy(v.data() + 4, &b, 4);
    return v;
}

// The integer cases all encode half of full scale, up and down. Eight-bit samples are unsigned
// around 128, so 0xC0 is (192 - 128) / 128 = 0.5 and 0x40 is -0.5. The wider ones are signed and
// little-endian: 00 40 is 0x4000, and 16384 / 32768 = 0.5. Case names become test names, so they
// must be unique.
INSTANTIATE_TEST_SUITE_P(Cases, WavFormats,
    ::testing::Values(FormatCase{"u8", 1, 8, {0xC0, 0x40}, 0.5f, -0.5f},
                      FormatCase{"s16", 1, 16, {0x00, 0x40, 0x00, 0xC0}, 0.5f, -0.5f},
                      FormatCase{"s24", 1, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}, 0.5f, -0.5f},
                      FormatCase{"s32", 1, 32, {0, 0, 0, 0x40, 0, 0, 0, 0xC0}, 0.5f, -0.5f},
                      FormatCase{"f32", 3, 32, FloatBytes(0.25f, -0.75f), 0.25f, -0.75f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavFile, StereoRoundTripsThroughTheWriter) {
    Pcm p;
    p.sampleRate = 48000;
    p.channels = 2;
    // Left rises and right falls at half the slope, so swapped channels or frames out of order
    // would show up.
    for (int i = 0; i < 1000; ++i) p.samples.insert(p.samples.end(), {float(i) / 1000.0f, -float(i) / 2000.0f});
    // Index 10 is the left sample of frame 5. It comes back as 1.0, which is why the comparison
    // below takes the minimum with 1.
    p.samples[10] = 3.0f;  // beyond full scale: clamped
    fs::path file = TempDir() / "stereo.wav";
    ASSERT_TRUE(WriteWav16(file.string(), p));
    auto clip = AudioClip::FromFile(file.string(), "stereo");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frequency(), 48000);
    EXPECT_EQ(clip->channels(), 2);
    ASSERT_EQ(clip->samples(), 1000u);
    EXPECT_NEAR(clip->length(), 1000.0f / 48000.0f, 1e-6);
    for (size_t i = 0; i < p.samples.size(); ++i)
        EXPECT_NEAR(clip->pcm.samples[i], std::min(p.samples[i], 1.0f), 2.0 / 32767) << i;  // one step of rounding, one of scale
}

TEST(WavFile, WriterInPiecesFillsInTheSizes) {
    fs::path file = TempDir() / "pieces.wav";
    WavWriter w;
    ASSERT_TRUE(w.Open(file.string(), 44100, 2));
    std::vector<float> block(2 * 735, 0.25f);
    // Append counts frames, not floats: 735 stereo frames use all 1470 values of the block.
    for (int i = 0; i < 3; ++i) w.Append(block.data(), 735);
    EXPECT_TRUE(w.Close());
    auto clip = AudioClip::FromFile(file.string());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 3u * 735u);
}

TEST(WavFile, NotAWaveOrBrokenGivesNothing) {
    std::vector<std::vector<uint8_t>> bad = {
        {},
        {'R', 'I', 'F', 'F'},
        WavBytes(2, 1, 44100, 4, {0, 0}),          // ADPCM: not ours
        WavBytes(1, 0, 44100, 16, {0, 0}),         // no channels
        WavBytes(1, 1, 44100, 12, {0, 0}),         // odd bit depth
    };
    // The RIFF and WAVE tags are right here, so the refusal has to come from what follows them:
    // four bytes, too few even for a chunk header.
    std::string text = "RIFF0000WAVEjunk";
    bad.emplace_back(text.begin(), text.end());    // no fmt, no data
    for (size_t i = 0; i < bad.size(); ++i)
        EXPECT_FALSE(AudioClip::FromMemory(bad[i].data(), bad[i].size())) << "case " << i;
}

TEST(WavFile, TruncatedDataKeepsTheWholeFrames) {
    auto bytes = WavBytes(1, 2, 44100, 16, {1, 0, 2, 0, 3, 0, 4, 0});
    // The data chunk still claims 8 bytes but only 5 are left. A 16-bit stereo frame takes 4, so
    // one whole frame survives and the odd byte is dropped.
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 3);  // the second frame is cut
    auto clip = AudioClip::FromMemory(cut.data(), cut.size());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 1u);
}

// A tiny Ogg Vorbis file, made here from a sine through sox (a build tool of
// ours); decoding it must give back the tone.
TEST(OggClip, DecodesATinyFileMadeInTheTest) {
    // Without sox there is no Ogg file to decode, so the test is skipped rather than failed.
    if (std::system("sox --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed (tools/setup installs it)";
    fs::path dir = TempDir();
    auto sine = SineClip(440, 0.25, 22050, 0.5f);
    ASSERT_TRUE(WriteWav16((dir / "tone.wav").string(), sine->pcm));
    std::string cmd = "sox '" + (dir / "tone.wav").string() + "' '" + (dir / "tone.ogg").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);

    auto clip = AudioClip::FromFile((dir / "tone.ogg").string(), "tone");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_NEAR(clip->length(), 0.25f, 0.01f);
    // Over a quarter of a second, one zero crossing more or less shifts the result by 4 Hz, so the
    // tolerance allows about three.
    EXPECT_NEAR(Frequency(clip->pcm.samples, 1, 22050), 440.0, 12.0);
    double sum = 0;
    for (float s : clip->pcm.samples) sum += double(s) * s;
    // The root mean square of a sine is its peak over the square root of 2, here about 0.354.
    EXPECT_NEAR(std::sqrt(sum / double(clip->samples())), 0.5 / std::sqrt(2.0), 0.03);  // the sine's level

    // Garbage after the Ogg signature is no clip.
    std::vector<uint8_t> junk = {'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6, 7, 8};
    // The signature alone is right, so the data gets as far as the Ogg decoder before it is
    // refused.
    EXPECT_FALSE(AudioClip::FromMemory(junk.data(), junk.size()));
}

TEST(AudioClipResource, LoadsByNameFromTheSoundsFolder) {
    fs::path root = TempDir() / "assets";
    fs::create_directories(root / "sounds");
    auto sine = SineClip(440, 0.1);
    ASSERT_TRUE(WriteWav16((root / "sounds" / "zap 1.wav").string(), sine->pcm));
    // The roots are global, so they are saved here and put back at the end. The checks in between
    // use EXPECT, not ASSERT, because an early return would leave the temporary root in place for
    // later tests.
    auto roots = Resources::Roots();
    Resources::SetRoots({root.string()});
    auto clip = AudioClip::Load("zap 1");
    EXPECT_TRUE(clip);
    if (clip) {
        EXPECT_EQ(clip->resourceName(), "zap 1");
    }
    EXPECT_FALSE(AudioClip::Load("no such sound"));
    EXPECT_FALSE(AudioClip::Load("../escape"));
    Resources::SetRoots(roots);
}
}  // namespace
