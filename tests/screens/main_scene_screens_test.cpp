// The main scene as a player sees it: walls and close-ups on the three device
// classes, drawn offscreen and held against golden pictures.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/render/golden_image.hpp"
#include "tests/support/drawn_main_scene.hpp"
#include "tests/support/temp_folder.hpp"

namespace {
struct Screen {
    const char* name;
    const char* device;
    const char* script;  // input script text
    int frames;
};

// Taps and swipes as a finger would do them; frames leave the masks and the room time to settle.
const Screen kScreens[] = {
    {"main_kitchen_phone", "phone", "", 40},
    {"main_hall_tablet", "tablet", "5 down 0.8 0.5\n8 move 0.6 0.5\n11 move 0.4 0.5\n14 move 0.2 0.5\n16 up 0.2 0.5\n", 110},
    {"main_living_tall", "tall", "5 down 0.3 0.5\n8 move 0.5 0.5\n11 move 0.7 0.5\n14 move 0.85 0.5\n16 up 0.85 0.5\n", 110},
    {"main_sink_view_phone", "phone", "5 down 0.429 0.309\n6 up 0.429 0.309\n", 60},
    {"main_poster_view_phone", "phone", "5 down 0.829 0.591\n6 up 0.829 0.591\n", 60},
    {"main_sink_view_tablet", "tablet", "5 down 0.559 0.388\n6 up 0.559 0.388\n", 60},
};

class MainSceneScreens : public ::testing::TestWithParam<Screen> {};

TEST_P(MainSceneScreens, LooksAsItShould) {
    const Screen& s = GetParam();
    TempFolder temp("screens-" + std::string(s.name));
    std::ofstream(temp.path() / "saveFile.json") << R"({ "hasSeenIntro": true })";  // the room, not the front door of a new game
    auto picture = DrawMainScene(temp.path(), s.script, s.frames, {"--device", s.device});
    ASSERT_TRUE(picture);
    EXPECT_TRUE(MatchesGolden(*picture, s.name));
}

INSTANTIATE_TEST_SUITE_P(Screens, MainSceneScreens, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
