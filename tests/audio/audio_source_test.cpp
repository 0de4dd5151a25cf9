/*
 * Drives an AudioSource through whole engine frames and checks its state, its position and the
 * number of voices in the shared mixer. The fixture resets the engine's statics, then builds a
 * source in its own world. A test sets the source's fields, calls Play or PlayOneShot, and steps
 * frames that each mix 1/60 s of sound. Positions are therefore worked out by counting frames,
 * with no real clock involved. The last test also writes the mixed sound to a file and decodes it
 * again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "audio_test_util.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/frame_loop.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/objects/world.hpp"

namespace {
// A world stepped in headless frames: the engine mixes 1/60 s of sound per frame.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Statics::ResetAll();
        // The mixer outlives each test, so voices left over from the one before would spoil the
        // voice counts below. Stopped voices still need one mix to fade out, hence the frame that
        // follows.
        Audio::mixer().StopAll();
        Frame();  // let any fading voice of an earlier test finish
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
    }
    // The object is active when the component is added, so tests assign the clip afterwards and
    // call Play themselves.
    AudioSource* Source(bool playOnAwake = false) {
        GameObject* o = world.CreateObject("player");
        auto* s = o->AddComponent<AudioSource>();
        s->playOnAwake = playOnAwake;
        return s;
    }
    World world;
    std::unique_ptr<AudioClip> second = SineClip(441, 1.0);   // 60 frames
    std::unique_ptr<AudioClip> half = SineClip(441, 0.5);     // 30 frames
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthOverPitch) {
    AudioSource* s = Source();
    s->clip = second.get();
    s->pitch = 2.0f;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Frame(29);
    EXPECT_TRUE(s->isPlaying());
    // At pitch 2 each frame moves 2/60 s through the clip: 29 frames reach 58/60 s, and the 30th
    // reaches the end.
    EXPECT_NEAR(s->time(), 29.0 / 30.0, 1e-3);
    Frame(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, PositionSetWhileStoppedIsWherePlayStarts) {
    AudioSource* s = Source();
    s->clip = second.get();
    s->SetTime(0.75f);
    EXPECT_FLOAT_EQ(s->time(), 0.75f);
    s->Play();
    EXPECT_NEAR(s->time(), 0.75f, 1e-4);
    // From 0.75 s a quarter of the one-second clip is left, which is 15 frames.
    Frame(15);
    EXPECT_FALSE(s->isPlaying());
    // The next Play starts from the beginning again.
    s->Play();
    // The position set while stopped serves one Play only.
    EXPECT_NEAR(s->time(), 0.0f, 1e-4);
    s->SetTime(0.5f);  // while playing: a jump
    Frame(1);
    EXPECT_NEAR(s->time(), 0.5f + 1.0f / 60.0f, 1e-3);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndStopResets) {
    AudioSource* s = Source();
    s->clip = half.get();
    s->loop = true;
    s->Play();
    Frame(45);
    EXPECT_TRUE(s->isPlaying());
    // 45 frames are 0.75 s, which is one pass of the half-second clip and 0.25 s of the next.
    EXPECT_NEAR(s->time(), 0.25f, 1e-3);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, FieldChangesReachThePlayingVoiceAtTheFramesEnd) {
    AudioSource* s = Source();
    s->clip = second.get();
    s->Play();
    s->loop = true;  // set after Play: the voice loops from this frame on
    s->pitch = 3.0f;
    Frame(30);
    EXPECT_TRUE(s->isPlaying());
    // 30 frames at pitch 3 cover 1.5 s, so the looping voice stands at 0.5 s. Had the first frame
    // still run at pitch 1, the result would be about 0.467 s, outside the tolerance.
    EXPECT_NEAR(s->time(), std::fmod(30 * 3.0 / 60.0, 1.0), 1e-3);
}

TEST_F(AudioSourceTest, OneShotsPlayAlongsideAndCount) {
    AudioSource* s = Source();
    s->clip = second.get();
    s->PlayOneShot(half.get(), 0.5f);
    s->PlayOneShot(half.get());
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(Audio::mixer().playingVoices(), 2);
    s->Play();
    EXPECT_EQ(Audio::mixer().playingVoices(), 3);  // Play does not cut one-shots off
    // Both half-second one-shots run out after these 30 frames, while the one-second clip started
    // by Play is only halfway.
    Frame(30);
    EXPECT_EQ(Audio::mixer().playingVoices(), 1);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeDisableAndDestroy) {
    GameObject* o = world.CreateObject("o");
    // Switched off before the component is added, so that the clip can be assigned before the
    // source wakes. playOnAwake keeps its default, which the later SetActive(true) relies on.
    o->SetActive(false);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = half.get();
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // switched off: no sound
    EXPECT_FALSE(s->isPlaying());
    o->SetActive(true);  // play on awake
    EXPECT_TRUE(s->isPlaying());
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    // Enabling the source again starts the clip again, without a call to Play.
    s->SetEnabled(true);
    EXPECT_TRUE(s->isPlaying());
    world.Destroy(o);
    Frame();
    EXPECT_EQ(Audio::mixer().playingVoices(), 0);
}

TEST_F(AudioSourceTest, AnotherClipStopsTheOldOne) {
    AudioSource* s = Source();
    s->clip = second.get();
    s->Play();
    s->clip = half.get();
    // The changed clip field is noticed during the frame: the old voice stops, and the new clip
    // waits for its own Play.
    Frame();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, SceneFieldsLoadTheClipByName) {
    SceneLoader::LoadSceneText(R"({ "objects": [ { "name": "bell", "components": [
        { "type": "AudioSource", "clip": "doorbell", "volume": 0.5, "pitch": 1.5, "panStereo": -0.25,
          "loop": true, "playOnAwake": false } ] } ] })", "scene");
    auto* s = world.Find("bell")->GetComponent<AudioSource>();
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->clip) << "the built sounds/doorbell.wav";
    EXPECT_EQ(s->clip->resourceName(), "doorbell");
    EXPECT_FLOAT_EQ(s->volume, 0.5f);
    EXPECT_FLOAT_EQ(s->pitch, 1.5f);
    EXPECT_FLOAT_EQ(s->panStereo, -0.25f);
    EXPECT_TRUE(s->loop);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, HeadlessRunWritesWhatItMixed) {
    // The process id keeps test programs running at the same time from writing to one file.
    auto file = std::filesystem::temp_directory_path() / ("pimzel_audio_out_" + std::to_string(::getpid()) + ".wav");
    ASSERT_TRUE(Audio::Start({true, file.string(), 44100}));
    AudioSource* s = Source();
    s->clip = half.get();
    s->panStereo = 1.0f;
    s->Play();
    Frame(40);
    // The output is stopped before the file is read back, since the decoder needs a finished WAV.
    ASSERT_TRUE(Audio::Stop());
    auto out = AudioClip::FromFile(file.string());
    ASSERT_TRUE(out);
    EXPECT_EQ(out->channels(), 2);
    // One frame at 44100 Hz is 44100 / 60 = 735 samples per channel, so 40 frames give 29400. The
    // half-second clip fills the first 22050 of them.
    EXPECT_EQ(out->samples(), 40u * 735u);
    Energy e = ChannelEnergy(out->pcm.samples);
    EXPECT_GT(e.right, 100.0);
    EXPECT_LT(e.left, 1e-6);
    // The first 30 frames hold the clip, the rest is silence.
    EXPECT_EQ(out->pcm.samples[2 * (31 * 735) + 1], 0.0f);
    std::filesystem::remove(file);
}
}  // namespace
