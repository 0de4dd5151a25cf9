/*
 * Plays short synthetic clips through a mixer and compares the rendered samples, playback
 * positions and voice counts with values worked out by hand. A clip's time moves on only when Mix
 * is called, by the number of frames asked for, so the order of Play, Mix and the setters fixes
 * every expected number. Output buffers are interleaved stereo: frame i is at out[2 * i] for the
 * left side and out[2 * i + 1] for the right. Pitch and pan run as parameterized tables, the rest
 * as single tests.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "audio_test_util.hpp"
#include "engine/audio/wav_file.hpp"

namespace {
constexpr int kRate = 44100;

// Test names from numbers: "-0.5" becomes "minus0_5" (names take letters, digits and '_').
std::string NamePart(double v) {
    char buf[32];
    // The minus sign is taken off here and returns as a word below. One decimal is kept, so cases
    // that differ only in the second decimal would get the same name, which GoogleTest does not
    // accept within a suite.
    std::snprintf(buf, sizeof buf, "%.1f", v < 0 ? -v : v);
    std::string s = buf;
    for (char& ch : s)
        if (ch == '.') ch = '_';
    return (v < 0 ? "minus" : "") + s;
}

// The expected count is 0.1 s * outRate / pitch; clipRate drops out because resampling keeps the
// duration. For 48000 at pitch 2 that is 4800 / 2 = 2400.
struct PitchCase {
    float pitch;
    int clipRate;
    int outRate;
    int expectedFrames;  // output frames a 0.1 s clip lasts
};

class MixerPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(MixerPitch, ClipLastsItsLengthOverPitch) {
    const PitchCase& c = GetParam();
    auto clip = SineClip(441, 0.1, c.clipRate);
    Mixer m(c.outRate);
    Mixer::PlayParams p;
    p.pitch = c.pitch;
    Mixer::VoiceId id = m.Play(clip.get(), p);
    ASSERT_NE(id, 0u);
    // Blocks of one frame: the exact frame the voice ends on.
    int frames = FramesUntilDone(m, id, 1);
    EXPECT_NEAR(frames, c.expectedFrames, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, MixerPitch,
                         ::testing::Values(PitchCase{1.0f, kRate, kRate, 4410},   // as recorded
                                           PitchCase{2.0f, kRate, kRate, 2205},   // half the time
                                           PitchCase{0.5f, kRate, kRate, 8820},   // twice the time
                                           PitchCase{1.0f, 22050, kRate, 4410},   // another clip rate: resampled
                                           PitchCase{2.0f, kRate, 48000, 2400}),  // 48 kHz output
                         [](const auto& info) {
                             // All three numbers go into the name because cases can share a pitch:
                             // the first and the fourth differ only in the clip rate.
                             const PitchCase& c = info.param;
                             return "pitch" + NamePart(c.pitch) + "_clip" + std::to_string(c.clipRate) + "_out" +
                                    std::to_string(c.outRate);
                         });

TEST(Mixer, PitchTwoSoundsAnOctaveHigher) {
    auto clip = SineClip(441, 1.0);
    Mixer m;
    Mixer::PlayParams p;
    p.pitch = 2.0f;
    m.Play(clip.get(), p);
    // 8820 frames are 0.2 s of output and use up 0.4 s of the clip, so the voice sounds
    // throughout. About 176 upward crossings fall in that time and one more or less shifts the
    // result by 5 Hz, hence the tolerance of 15.
    std::vector<float> out(2 * 8820);
    m.Mix(out.data(), 8820);
    EXPECT_NEAR(Frequency(out, 2, kRate), 882.0, 15.0);
}

// The shares follow a constant-power curve: at pan -0.5 the left gain is cos(22.5°), whose square
// is 0.8536, and the right side gets the remaining 0.1464.
struct PanCase {
    float pan;
    double leftShare;  // of the summed energy
};
class MixerPan : public ::testing::TestWithParam<PanCase> {};

TEST_P(MixerPan, MovesEnergyBetweenChannelsAtConstantPower) {
    auto clip = SineClip(441, 0.2);
    Mixer m;
    Mixer::PlayParams p;
    p.pan = GetParam().pan;
    m.Play(clip.get(), p);
    std::vector<float> out(2 * 4410);
    m.Mix(out.data(), 4410);
    Energy e = ChannelEnergy(out);
    EXPECT_NEAR(e.left / (e.left + e.right), GetParam().leftShare, 0.01);

    // The same clip in the middle: the total is the same wherever it is panned.
    Mixer centre;
    centre.Play(clip.get());
    std::vector<float> ref(2 * 4410);
    centre.Mix(ref.data(), 4410);
    Energy r = ChannelEnergy(ref);
    // The share alone would also pass if both sides were turned down together, so the sum is held
    // to within 1% of the centred one.
    EXPECT_NEAR(e.left + e.right, r.left + r.right, 0.01 * (r.left + r.right));
}

INSTANTIATE_TEST_SUITE_P(Cases, MixerPan,
                         ::testing::Values(PanCase{-1.0f, 1.0}, PanCase{-0.5f, 0.8536}, PanCase{0.0f, 0.5},
                                           PanCase{0.5f, 0.1464}, PanCase{1.0f, 0.0}),
                         [](const auto& info) { return "pan" + NamePart(info.param.pan); });

// Frame 30 of the 100-frame ramp is 0.30 and must reach both sides unscaled. Together with the
// constant total power above, a mono clip panned fully to one side is therefore louder there by
// the square root of 2.
TEST(Mixer, CentredMonoIsUnityOnBothSides) {
    auto clip = RampClip(100);
    Mixer m;
    m.Play(clip.get());
    std::vector<float> out(2 * 50);
    m.Mix(out.data(), 50);
    EXPECT_FLOAT_EQ(out[2 * 30], 0.30f);
    EXPECT_FLOAT_EQ(out[2 * 30 + 1], 0.30f);
}

TEST(Mixer, StereoClipPannedKeepsTheNearSideUntouched) {
    Pcm p;
    p.channels = 2;
    for (int i = 0; i < 100; ++i) p.samples.insert(p.samples.end(), {0.5f, 0.25f});
    auto clip = AudioClip::FromPcm(p);
    Mixer m;
    Mixer::PlayParams params;
    params.pan = -1.0f;
    m.Play(clip.get(), params);
    std::vector<float> out(2 * 10);
    m.Mix(out.data(), 10);
    // Indexes 10 and 11 are the two sides of frame 5. The left stays at 0.5: neither raised by the
    // pan nor joined by the right channel's 0.25.
    EXPECT_FLOAT_EQ(out[10], 0.5f);
    EXPECT_NEAR(out[11], 0.0f, 1e-6);
}

TEST(Mixer, LoopWrapsToTheStartAndKeepsPlaying) {
    auto clip = RampClip(100, kRate, 0.5f);  // below the limiter's ceiling
    Mixer m;
    Mixer::PlayParams p;
    p.loop = true;
    Mixer::VoiceId id = m.Play(clip.get(), p);
    std::vector<float> out(2 * 250);
    m.Mix(out.data(), 250);
    EXPECT_TRUE(m.IsPlaying(id));
    // Output frame 100 is clip frame 0 again, frame 230 is clip frame 30.
    EXPECT_FLOAT_EQ(out[2 * 100], 0.0f);
    // Frame 230 is in the third round, at clip frame 30: 0.5 * 30 / 100 = 0.15. After all 250
    // frames the position is 50, which leaves 50 frames once looping ends.
    EXPECT_FLOAT_EQ(out[2 * 230], 0.15f);
    EXPECT_NEAR(m.Time(id), 50.0 / kRate, 1e-9);

    // Ending the loop lets the clip run out at its end.
    m.SetLoop(id, false);
    EXPECT_NEAR(FramesUntilDone(m, id, 1), 50, 1);
}

TEST(Mixer, LoopWrapsBetweenSamplesWithFractionalSteps) {
    auto clip = RampClip(100);
    Mixer m;
    Mixer::PlayParams p;
    p.loop = true;
    p.pitch = 1.5f;
    Mixer::VoiceId id = m.Play(clip.get(), p);
    std::vector<float> out(2 * 1000);
    m.Mix(out.data(), 1000);
    // The wrap has to carry the fraction: after 67 steps the position is 100.5 and goes on from
    // 0.5. 1000 steps cover 1500 clip frames, exactly 15 rounds, so 0 is expected; restarting at 0
    // on each wrap would end at frame 93 instead.
    EXPECT_NEAR(m.Time(id), std::fmod(1000 * 1.5, 100.0) / kRate, 1e-9);
}

TEST(Mixer, PlaybackPositionReadsAndWrites) {
    auto clip = SineClip(441, 1.0);
    Mixer m;
    Mixer::VoiceId id = m.Play(clip.get());
    EXPECT_DOUBLE_EQ(m.Time(id), 0.0);
    std::vector<float> out(2 * 441);
    m.Mix(out.data(), 441);
    EXPECT_NEAR(m.Time(id), 0.01, 1e-9);

    m.SetTime(id, 0.5);
    EXPECT_NEAR(m.Time(id), 0.5, 1e-9);
    m.SetPitch(id, 2.0f);
    m.Mix(out.data(), 441);
    EXPECT_NEAR(m.Time(id), 0.52, 1e-9);  // the clip's seconds, moving at twice the speed

    // Past the end: a one-shot ends at the next mix.
    m.SetTime(id, 5.0);
    m.Mix(out.data(), 1);
    EXPECT_FALSE(m.IsPlaying(id));
    EXPECT_DOUBLE_EQ(m.Time(id), 0.0);  // no voice, no position
}

TEST(Mixer, PositionPastTheEndWrapsALoop) {
    auto clip = SineClip(441, 1.0);
    Mixer m;
    Mixer::PlayParams p;
    p.loop = true;
    p.startSeconds = 2.25;
    Mixer::VoiceId id = m.Play(clip.get(), p);
    // Read before any Mix, so the wrap must already show right after Play, and below right after
    // SetTime: 2.25 s into a 1 s loop is 0.25.
    EXPECT_NEAR(m.Time(id), 0.25, 1e-9);
    m.SetTime(id, 3.5);
    EXPECT_NEAR(m.Time(id), 0.5, 1e-9);
}

TEST(Mixer, StopEndsAtOnceAndFadesOutWithinTheNextBlock) {
    auto clip = SineClip(441, 1.0, kRate, 0.8f);
    Mixer m;
    Mixer::VoiceId id = m.Play(clip.get());
    std::vector<float> out(2 * 512);
    m.Mix(out.data(), 512);
    m.Stop(id);
    // The voice counts as stopped from here on, although its fade still sounds in the next block.
    EXPECT_FALSE(m.IsPlaying(id));
    m.Mix(out.data(), 512);
    EXPECT_LT(std::fabs(out[2 * 511]), 0.01f);     // faded to nothing by the block's end
    // Two frames are summed because one alone could lie near a zero crossing; crossings are 50
    // frames apart at 441 Hz, so frames 10 and 20 cannot both be on one.
    EXPECT_GT(std::fabs(out[2 * 10]) + std::fabs(out[2 * 20]), 0.05f);  // not cut off at once
    m.Mix(out.data(), 512);
    for (float s : out) EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(m.playingVoices(), 0);
}

TEST(Mixer, VolumeChangesGlideAcrossABlock) {
    Pcm p;
    p.samples.assign(2000, 0.5f);  // a constant: the output shows the gain
    auto clip = AudioClip::FromPcm(p);
    Mixer m;
    Mixer::VoiceId id = m.Play(clip.get());
    std::vector<float> out(2 * 100);
    m.Mix(out.data(), 100);
    m.SetVolume(id, 0.0f);
    m.Mix(out.data(), 100);
    EXPECT_NEAR(out[0], 0.5f, 0.01f);
    // The gain falls evenly from 1 to 0 over the 100 frames, so halfway the constant 0.5 comes out
    // as 0.25.
    EXPECT_NEAR(out[2 * 50], 0.25f, 0.01f);
    EXPECT_LT(out[2 * 99], 0.01f);
}

TEST(Mixer, OutputIsLimitedAndSixteenBitMatchesFloat) {
    Pcm p;
    p.samples.assign(100, 0.75f);
    auto clip = AudioClip::FromPcm(p);
    // Two mixers with the same voices, since rendering both formats from one would compare
    // different stretches of the clip.
    Mixer a, b;
    for (Mixer* m : {&a, &b}) {
        m->Play(clip.get());
        m->Play(clip.get());  // 1.5 together: held at the ceiling
    }
    std::vector<float> f(2 * 10);
    std::vector<int16_t> s(2 * 10);
    a.Mix(f.data(), 10);
    b.Mix(s.data(), 10);
    EXPECT_FLOAT_EQ(f[0], Mixer::kCeiling);
    EXPECT_EQ(s[0], FloatToPcm16(Mixer::kCeiling));
}

TEST(Mixer, BusyVoicesMakeRoomByDroppingTheOldestOneShot) {
    auto clip = SineClip(441, 1.0);
    Mixer m;
    Mixer::PlayParams looping;
    looping.loop = true;
    Mixer::VoiceId loopId = m.Play(clip.get(), looping);
    Mixer::VoiceId firstShot = m.Play(clip.get());
    // Starts at 2 because the loop and the first one-shot already hold two voices; this fills the
    // mixer exactly. The loop is the oldest voice, yet the next Play must spare it and drop
    // firstShot.
    for (int i = 2; i < Mixer::kMaxVoices; ++i) m.Play(clip.get());
    EXPECT_EQ(m.playingVoices(), Mixer::kMaxVoices);
    Mixer::VoiceId extra = m.Play(clip.get());
    EXPECT_NE(extra, 0u);
    EXPECT_TRUE(m.IsPlaying(loopId));
    EXPECT_FALSE(m.IsPlaying(firstShot));
    EXPECT_TRUE(m.IsPlaying(extra));
}

TEST(Mixer, NothingToPlayGivesNoVoice) {
    Mixer m;
    EXPECT_EQ(m.Play(nullptr), 0u);
    auto empty = AudioClip::FromPcm(Pcm{});
    EXPECT_EQ(m.Play(empty.get()), 0u);
    EXPECT_FALSE(m.IsPlaying(0));
    m.Stop(12345);  // unknown voices are ignored
    m.SetTime(12345, 1.0);
}

TEST(Mixer, AClipGoingAwayTakesItsVoicesWithIt) {
    auto clip = SineClip(441, 1.0);
    Mixer a, b;
    Mixer::VoiceId va = a.Play(clip.get()), vb = b.Play(clip.get());
    b.Stop(vb);  // fading out: it still reads the clip in the next mix
    // Destroys the clip while one mixer is playing it and the other is fading it out; neither may
    // read its samples afterwards.
    clip.reset();
    EXPECT_FALSE(a.IsPlaying(va));
    std::vector<float> out(2 * 64);
    a.Mix(out.data(), 64);
    b.Mix(out.data(), 64);
    EXPECT_EQ(a.playingVoices() + b.playingVoices(), 0);
    for (float s : out) EXPECT_EQ(s, 0.0f);
}

TEST(Mixer, StopClipDropsItsVoicesAtOnce) {
    auto a = SineClip(441, 1.0), b = SineClip(882, 1.0);
    Mixer m;
    Mixer::VoiceId va = m.Play(a.get()), vb = m.Play(b.get());
    m.StopClip(a.get());
    EXPECT_FALSE(m.IsPlaying(va));
    EXPECT_TRUE(m.IsPlaying(vb));
    // No Mix has run since StopClip, so unlike Stop there is no fade left to wait for.
    EXPECT_EQ(m.playingVoices(), 1);
}
}  // namespace

// Two loud sounds at once add up past full scale; the mix ducks under its ceiling
// instead of clipping, and a quiet sound after them comes back to its own level.
TEST(Mixer, OverlappingSoundsStayBelowFullScaleAndQuietOnesPassUntouched) {
    auto loud = SineClip(441, 0.2, kRate, 0.8f);
    auto quiet = SineClip(441, 2.0, kRate, 0.3f);
    Mixer m;
    m.Play(loud.get());
    m.Play(loud.get());
    // The first half of the 0.2 s clips, where both sines run in step and would peak at 1.6
    // unlimited.
    std::vector<float> out(2 * 4410);
    m.Mix(out.data(), 4410);
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, Mixer::kCeiling);
    EXPECT_GT(peak, 0.8f * Mixer::kCeiling) << "ducked, not silenced";

    m.Mix(out.data(), 4410);  // the loud ones end
    m.Play(quiet.get());
    std::vector<float> later(2 * kRate);
    m.Mix(later.data(), kRate);
    float quietPeak = 0;
    // Only the second half second is measured, which gives the limiter time to recover from the
    // loud part. The quiet clip lasts 2 s, so it is still playing.
    for (int i = kRate / 2; i < kRate; ++i) quietPeak = std::max(quietPeak, std::fabs(later[2 * i]));
    EXPECT_NEAR(quietPeak, 0.3f, 0.005f) << "the limiter let go";
}
