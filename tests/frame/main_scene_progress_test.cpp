// The main scene keeps what the player did: a turned room hides the swipe
// tutorial, and the next start reads that back from the save file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/main_scene_run.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

TEST(MainSceneProgress, ATurnedRoomStaysTurnedAcrossStarts) {
    TempFolder temp("main-progress");
    fs::path data = temp.path();
    std::string swipe = (data / "swipe.txt").string();
    std::ofstream(swipe) << "5 down 0.8 0.5\n7 move 0.5 0.5\n9 move 0.2 0.5\n10 up 0.2 0.5\n";
    std::ofstream(data / "saveFile.json") << R"({ "hasSeenIntro": true })";  // the room, not the front door

    EXPECT_NE(RunMainScene(data, "", 5).find("\"Progress.tutorialVisible\":true"), std::string::npos);
    EXPECT_NE(RunMainScene(data, swipe, 80).find("\"Progress.tutorialVisible\":false"), std::string::npos);
    EXPECT_TRUE(fs::exists(data / "saveFile.json"));
    EXPECT_NE(RunMainScene(data, "", 5).find("\"Progress.tutorialVisible\":false"), std::string::npos);
}

// A new game begins at the front door, waiting for the bell; a player who has seen the
// intro comes back to the room.
TEST(MainSceneProgress, ANewGameOpensTheFrontDoorAContinuedOneTheRoom) {
    TempFolder fresh("main-fresh");
    std::string state = RunMainScene(fresh.path(), "", 10);
    EXPECT_NE(state.find("\"Nurse.activeDetail\":\"haustuer\""), std::string::npos) << state;
    EXPECT_NE(state.find("\"StoryController.phase\":\"waitForDingDong\""), std::string::npos);

    TempFolder seen("main-seen");
    std::ofstream(seen.path() / "saveFile.json") << R"({ "hasSeenIntro": true })";
    state = RunMainScene(seen.path(), "", 10);
    EXPECT_NE(state.find("\"Nurse.activeDetail\":null"), std::string::npos) << state;
    EXPECT_NE(state.find("\"Nurse.detailLayer\":0"), std::string::npos);
}
