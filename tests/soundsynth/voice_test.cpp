// The synthesiser's singing voice: its vowels have their formants where a voice
// has them, a broken melody line is refused with the file named, and the title's
// karaoke words pop in when the song sings them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tools/soundsynth/recipe.hpp"
#include "tools/soundsynth/render.hpp"
#include "tools/soundsynth/voice.hpp"
#include "tests/support/temp_folder.hpp"

namespace {
std::string Content(const std::string& path) { return std::string(PIMZEL_TEST_DIR) + "/../content/" + path; }

// The level of the harmonic at `freq` over a Hann-windowed stretch (one DFT bin).
double Level(const std::vector<double>& x, size_t from, size_t count, double freq, double sr) {
    double re = 0, im = 0;
    for (size_t n = 0; n < count; ++n) {
        double w = 0.5 - 0.5 * std::cos(2.0 * M_PI * double(n) / double(count - 1));
        double phase = 2.0 * M_PI * freq * double(n) / sr;
        re += x[from + n] * w * std::cos(phase);
        im -= x[from + n] * w * std::sin(phase);
    }
    return std::sqrt(re * re + im * im);
}

struct VowelCase {
    const char* sound;
    double f1, f2;  // where a voice has them (Hz)
};

class VowelFormantTest : public ::testing::TestWithParam<VowelCase> {};

TEST_P(VowelFormantTest, TheHeldVowelPeaksAtItsFirstTwoFormants) {
    const VowelCase c = GetParam();
    // A low, plain voice: harmonics every 100 Hz trace the formants closely. The
    // source is a sawtooth (falls as 1/h) once softness is out of the way.
    Singer singer;
    singer.softness = 40000;
    singer.breath = 0;
    singer.vibrato.depth = 0;
    const double sr = kSynthRate, f0 = 100;
    std::vector<double> x = Sing(singer, {{c.sound, f0, 0.0, 1.2}}, 1.2, sr);
    std::vector<double> envelope;  // the vocal tract's response at each harmonic
    for (int h = 1; h * f0 <= 3000; ++h)
        envelope.push_back(Level(x, size_t(0.3 * sr), size_t(0.6 * sr), h * f0, sr) * h);
    auto peakIn = [&](double lo, double hi) {
        int best = -1;
        for (int h = 1; h <= int(envelope.size()); ++h)
            if (h * f0 >= lo && h * f0 <= hi && (best < 0 || envelope[size_t(h - 1)] > envelope[size_t(best - 1)])) best = h;
        return best * f0;
    };
    double f1 = peakIn(200, 1000);
    double f2 = peakIn(f1 + 250, 2700);
    EXPECT_NEAR(f1, c.f1, std::max(100.0, 0.12 * c.f1)) << c.sound;
    EXPECT_NEAR(f2, c.f2, std::max(100.0, 0.12 * c.f2)) << c.sound;
    // A peak, not a slope: the harmonics well between the formants are weaker.
    if (c.f2 - c.f1 > 600) {
        EXPECT_LT(envelope[size_t((c.f1 + c.f2) / 2 / f0) - 1], 0.5 * envelope[size_t(f2 / f0) - 1]) << c.sound;
    }
}

INSTANTIATE_TEST_SUITE_P(Vowels, VowelFormantTest,
                         ::testing::Values(VowelCase{"a", 850, 1250}, VowelCase{"e", 470, 2050}, VowelCase{"i", 320, 2500},
                                           VowelCase{"o", 480, 850}, VowelCase{"u", 340, 750}),
                         [](const auto& info) { return std::string(info.param.sound); });

TEST(SingingVoice, ConsonantsHissAndVowelsRingInTheirPlaces) {
    // "sa": a hiss, mostly high frequencies, before a voiced vowel with its pitch.
    Singer singer;
    singer.vibrato.depth = 0;
    const double sr = kSynthRate;
    std::vector<double> x = Sing(singer, {{"sa", 220, 0.0, 1.0}}, 1.0, sr);
    size_t n = size_t(0.02 * sr);
    double hissHigh = Level(x, size_t(0.005 * sr), n, 7000, sr), hissLow = Level(x, size_t(0.005 * sr), n, 220, sr);
    double vowelPitch = Level(x, size_t(0.5 * sr), n, 220, sr), vowelHigh = Level(x, size_t(0.5 * sr), n, 7000, sr);
    EXPECT_GT(hissHigh, 3 * hissLow);
    EXPECT_GT(vowelPitch, 10 * vowelHigh);
    for (double v : x) ASSERT_TRUE(std::isfinite(v));
}

class BrokenMelodyTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(BrokenMelodyTest, IsAnErrorNamingTheFileAndTheSyllable) {
    auto [melody, expected] = GetParam();
    TempFolder temp("melody");  // each test process writes its own
    std::filesystem::path file = temp / "pimzel_broken_melody.json";
    {
        std::ofstream out(file);
        out << R"({ "music": { "tempo": 96, "bars": 2 }, "melody": )" << melody << " }";
    }
    try {
        LoadRecipe(file.string());
        ADD_FAILURE() << "accepted: " << melody;
    } catch (const std::runtime_error& e) {
        std::string what = e.what();
        EXPECT_NE(what.find(file.string()), std::string::npos) << what;
        EXPECT_NE(what.find(expected), std::string::npos) << what;
    }
    std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BrokenMelodyTest,
    ::testing::Values(std::pair{R"([{"bar": 0, "sing": "Haus"}])", "TEXT:NOTE@BEAT/BEATS"},
                      std::pair{R"([{"bar": 0, "sing": "Haus:H4@0/1"}])", "not a note: \"H4\""},
                      std::pair{R"([{"bar": 0, "sing": "Haus:G4@x/1"}])", "the beat is not a number"},
                      std::pair{R"([{"bar": 0, "sing": "Haus:G4@0/-1"}])", "length must be positive"},
                      std::pair{R"([{"bar": 0, "sing": "Haus[hqx%]:G4@0/1"}])", "cannot say \"%\""},
                      std::pair{R"([{"bar": 0, "sing": "Psst[pst]:G4@0/1"}])", "no vowel"},
                      std::pair{R"([{"bar": 0, "sing": "house:G4@0/1"}])", "sings two syllables"},
                      std::pair{R"([{"bar": 0, "sing": "Ein:G4@0/2 Haus:A4@1/1"}])", "before the syllable \"Ein\""},
                      std::pair{R"([{"bar": 2, "sing": "Haus:G4@0/1"}])", "outside the song"},
                      std::pair{R"([{"bar": 1, "sing": "Haus:G4@3/2"}])", "past the end"},
                      std::pair{R"([{"bar": 0, "sing": ""}])", "sings nothing"},
                      std::pair{R"([{"bar": 0}])", "needs a whole \"bar\""},
                      std::pair{R"("Haus:G4@0/1")", "a list of lines"}));

TEST(SingingVoice, AMelodyWithoutMusicIsAnError) {
    TempFolder temp("melody");  // each test process writes its own
    std::filesystem::path file = temp / "pimzel_melody_no_music.json";
    std::ofstream(file) << R"({ "voices": [ {} ], "melody": [ {"bar": 0, "sing": "la:A4@0/1"} ] })";
    try {
        LoadRecipe(file.string());
        ADD_FAILURE() << "a melody without music was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    std::filesystem::remove(file);
}

TEST(SingingVoice, SyllablesJoinIntoWordsThatStartWithTheirFirstSyllable) {
    TempFolder temp("melody");  // each test process writes its own
    std::filesystem::path file = temp / "pimzel_melody_words.json";
    std::ofstream(file) << R"({ "music": { "tempo": 120, "bars": 2, "swing": 0.2 },
        "melody": [ {"bar": 0, "sing": "Kis-:G4@0/0.5 te,:A4@0.5/0.5 schläft:B4@1/1"},
                    {"bar": 1, "sing": "hi-:A4@0/1 nein:[nain]:G4@1/1"} ] })";
    Recipe r = LoadRecipe(file.string());
    std::filesystem::remove(file);
    std::vector<SungWord> words = SungWords(r);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].text, "Kiste");
    EXPECT_DOUBLE_EQ(words[0].seconds, 0.0);
    EXPECT_EQ(words[1].text, "schläft");
    EXPECT_DOUBLE_EQ(words[1].seconds, 0.5);
    EXPECT_EQ(words[2].text, "hinein");
    EXPECT_DOUBLE_EQ(words[2].seconds, 2.0);
    // The swing that delays the music's off-beat eighths delays a syllable there too.
    std::vector<SungNote> notes = PlaceMelody(r);
    EXPECT_DOUBLE_EQ(notes[1].start, (0.5 + 0.2 * 0.25) * 0.5);
    EXPECT_EQ(notes[1].sound, "te");
    EXPECT_EQ(notes[4].sound, "nain");
}

// Every karaoke word of the title pops in (before its own small lead) when the
// song sings its first syllable, in the same order and spelling.
class KaraokeFollowsTheVoice : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(KaraokeFollowsTheVoice, EveryWordAtItsSungStart) {
    auto [set, recipe] = GetParam();
    std::vector<SungWord> sung = SungWords(LoadRecipe(Content(std::string("sounds/") + recipe)));
    std::ifstream in(Content("scenes/title.json"));
    nlohmann::json scene = nlohmann::json::parse(in, nullptr, true, /*ignore_comments=*/true);
    const nlohmann::json* words = nullptr;
    for (const auto& o : scene["objects"])
        if (o.value("name", "") == set) words = &o["children"];
    ASSERT_NE(words, nullptr) << set;
    ASSERT_EQ(words->size(), sung.size()) << set;
    for (size_t i = 0; i < sung.size(); ++i) {
        std::string text;
        double startAt = -1;
        for (const auto& c : (*words)[i]["components"]) {
            if (c["type"] == "TextView") text = c["text"];
            if (c["type"] == "KaraokeBit") startAt = c["startAt"];
        }
        std::string letters;
        for (char ch : text)
            if (static_cast<unsigned char>(ch) >= 0x80 || std::isalnum(static_cast<unsigned char>(ch))) letters += ch;
        EXPECT_EQ(letters, sung[i].text) << set << " word " << i;
        EXPECT_NEAR(startAt, sung[i].seconds, 1.0 / 60.0) << set << " \"" << text << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Title, KaraokeFollowsTheVoice,
                         ::testing::Values(std::pair{"germanKaraoke", "title_song_de.json"},
                                           std::pair{"englishKaraoke", "title_song_en.json"}),
                         [](const auto& info) { return std::string(info.param.first); });

TEST(SingingVoice, TheTitleSongsStayBelowFullScale) {
    for (const char* name : {"title_song_de.json", "title_song_en.json"}) {
        Pcm pcm = Render(LoadRecipe(Content(std::string("sounds/") + name)));
        float peak = 0;
        for (float s : pcm.samples) peak = std::max(peak, std::fabs(s));
        EXPECT_LT(peak, 0.9f) << name;
        EXPECT_GT(peak, 0.3f) << name;
    }
}
}  // namespace
