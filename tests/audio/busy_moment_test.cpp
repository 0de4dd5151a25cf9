// The game's own busiest moments, mixed headless into a WAV (--audio-out): being drawn
// into the box (the box music, the flaps and the fog at once) and the cat licking a mug
// while Mirel's messages pop in. Every sample stays below full scale.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/audio/wav_file.hpp"
#include "tests/support/main_scene_run.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {
struct Moment {
    const char* what;
    const char* script;  // under tests/playthrough
    const char* save;    // under tests/fixtures/saves, or empty for a new game
    int frames;
};
}  // namespace

TEST(BusyMoments, TheMixNeverReachesFullScale) {
    const Moment moments[] = {
        {"drawn into the box", "intro_door_box_fog.txt", "", 700},
        {"a lick over the chat's pops", "the_cat_eats_the_mug_shows_it_and_takes_it_back.txt", "intro_seen.json", 900},
    };
    const fs::path tests(PIMZEL_TEST_DIR);
    for (const Moment& m : moments) {
        TempFolder data("busy-moment");
        if (*m.save) fs::copy_file(tests / "fixtures" / "saves" / m.save, data.path() / "saveFile.json");
        fs::path wav = data.path() / "mix.wav";
        RunMainScene(data.path(), (tests / "playthrough" / m.script).string(), m.frames, {"--audio-out", wav.string()});
        std::ifstream in(wav, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::optional<Pcm> pcm = DecodeWav(bytes.data(), bytes.size());
        ASSERT_TRUE(pcm) << m.what << ": no WAV written";
        float peak = 0;
        for (float s : pcm->samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.3f) << m.what << ": the moment is not busy at all";
        EXPECT_LE(peak, Mixer::kCeiling + 1.0f / 32768) << m.what;
    }
}
