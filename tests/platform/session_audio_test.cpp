// The session's sound: --audio-out writes what each 1/60 s frame mixed, with and
// without a window; a window session without a file plays through the device.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/platform/session.hpp"
#include "tests/support/temp_folder.hpp"

namespace {
namespace fs = std::filesystem;

std::string Fixture(const std::string& name) { return std::string(PIMZEL_TEST_DIR) + "/fixtures/" + name; }

// This program's own folder for the data and the sound files, gone at its exit.
const TempFolder& Temp() {
    static TempFolder temp("session-audio");
    return temp;
}

Options RunOptions(bool headless, int frames, const std::string& audioOut) {
    Options o;
    o.headless = headless;
    o.frames = frames;
    o.audioOut = audioOut;
    o.dataDir = Temp().string();
    return o;
}

int RunBeeping(const Options& o) {
    Session s(o);
    s.LoadScene(Fixture("platform/beeping.json"));
    return s.Run();
}

float Peak(const std::vector<float>& samples, size_t from, size_t to) {
    float peak = 0;
    for (size_t i = from; i < to && i < samples.size(); ++i) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}
}  // namespace

TEST(SessionAudio, AudioOutHoldsEveryFrameWithAndWithoutWindow) {
    for (bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "window session");
        fs::path file = Temp() / "session.wav";
        ASSERT_EQ(RunBeeping(RunOptions(headless, 45, file.string())), 0);
        auto out = AudioClip::FromFile(file.string());
        ASSERT_TRUE(out) << "no WAV at " << file;
        EXPECT_EQ(out->channels(), 2);
        EXPECT_EQ(out->frequency(), 44100);
        EXPECT_EQ(out->samples(), 45u * 735u) << "1/60 s a frame at 44.1 kHz";
        // The beep (0.15 s) loops: every sixth of a second of the run sounds.
        const auto& pcm = out->pcm.samples;
        for (size_t from = 0; from + 2 * 7350 <= pcm.size(); from += 2 * 7350)
            EXPECT_GT(Peak(pcm, from, from + 2 * 7350), 0.05f) << "silent from frame " << from / (2 * 735);
        fs::remove(file);
    }
}

TEST(SessionAudio, UnwritableAudioOutFailsTheRun) {
    std::string file = (Temp() / "no such folder" / "out.wav").string();
    EXPECT_NE(RunBeeping(RunOptions(true, 3, file)), 0);
}

TEST(SessionAudio, DeviceOnlyInAWindowWithoutAFile) {
    // SDL's dummy audio driver always opens, sound card or not.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    struct Case {
        bool headless;
        const char* audioOut;
        bool device;
    } cases[] = {{false, "", true}, {true, "", false}, {false, "x.wav", false}};
    for (const Case& c : cases) {
        std::string out = c.audioOut[0] ? (Temp() / c.audioOut).string() : "";
        {
            Session s(RunOptions(c.headless, 1, out));
            EXPECT_EQ(Audio::deviceOpen(), c.device) << "headless " << c.headless << ", file '" << c.audioOut << "'";
        }
        EXPECT_FALSE(Audio::deviceOpen()) << "the session closes the device";
        if (!out.empty()) fs::remove(out);
    }
}
