// The solved cupboard after a restart: the save written by the solving run brings the room
// copy back with the donut in place of the grey ring.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/session.hpp"
#include "frame/game_hooks.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {
std::string RunMainScene(const fs::path& data, const std::string& script, int frames) {
    std::vector<std::string> args = {"--headless", "--frames", std::to_string(frames), "--data", data.string(),
                                     "--scene", "scenes/main"};
    if (!script.empty()) {
        args.push_back("--input");
        args.push_back(script);
    }
    Session s(ParseOptions(args), PimzelGameHooks());
    s.LoadFirstScene();
    while (s.Step()) {
    }
    s.Finish();
    return s.StateJson();
}
}  // namespace

TEST(CupboardRestart, TheRoomShowsTheDonutAfterARestart) {
    TempFolder temp("cupboard-restart");
    fs::copy_file(std::string(PIMZEL_TEST_DIR) + "/fixtures/saves/cupboard_last_swap.json", temp.path() / "saveFile.json");
    std::string script = std::string(PIMZEL_TEST_DIR) + "/playthrough/cupboard_last_swap_makes_the_donut.txt";
    std::string solved = RunMainScene(temp.path(), script, 200);
    ASSERT_NE(solved.find("\"SchrankTopController.donutAppeared\":true"), std::string::npos) << solved;

    std::string again = RunMainScene(temp.path(), "", 5);
    EXPECT_NE(again.find("\"SchrankTopController.donutAppeared\":true"), std::string::npos);
    EXPECT_NE(again.find("\"SchrankTopController.roomShows\":[\"Rbowl\",\"Rmug\",\"Rteapot\",\"Rzero\",\"Rtwo\",\"Rdonut\"]"),
              std::string::npos) << again;
}
