// The solved cupboard after a restart: the save written by the solving run brings the room
// copy back with the donut in place of the grey ring.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/main_scene_run.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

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
