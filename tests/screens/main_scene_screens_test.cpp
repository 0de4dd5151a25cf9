// The main scene as a player sees it: walls and close-ups on the three device
// classes, drawn offscreen and held against golden pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/platform/png.hpp"
#include "engine/platform/sdl/sdl_backend.hpp"
#include "engine/platform/session.hpp"
#include "frame/game_hooks.hpp"
#include "tests/render/golden_image.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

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
    fs::path dir = temp.path();
    std::string script = (dir / "input.txt").string(), shot = (dir / "shot.png").string();
    std::ofstream(script) << s.script;
    std::ofstream(dir / "saveFile.json") << R"({ "hasSeenIntro": true })";  // the room, not the front door of a new game
    std::vector<std::string> args = {"--headless", "--device", s.device, "--frames", std::to_string(s.frames),
                                     "--data", dir.string(), "--input", script, "--screenshot", shot, "--seed", "1",
                                     "--scene", "scenes/main"};
    Options options = ParseOptions(args);
    {
        Session session(options, PimzelGameHooks());
        auto backend = std::make_unique<SdlBackend>();
        std::string error;
        ASSERT_TRUE(backend->Open(options, &error)) << error;
        session.SetBackend(std::move(backend));
        session.LoadFirstScene();
        ASSERT_EQ(session.Run(), 0);
    }
    auto picture = Png::Load(shot);
    ASSERT_TRUE(picture) << shot;
    EXPECT_TRUE(MatchesGolden(*picture, s.name));
}

INSTANTIATE_TEST_SUITE_P(Screens, MainSceneScreens, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
