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

// The room's cupboard says what stands in it: the bowl alone, more pieces, or the pairs
// that made the donut (a tap on it opens the close-up and shows its line).
TEST(CupboardRoomLine, FollowsWhatIsInside) {
    struct Case {
        const char* save;
        const char* line;
    } cases[] = {
        {R"({ "hasSeenIntro": true })", "Nur eine Schüssel wohnt drin."},
        {R"({ "hasSeenIntro": true, "cupboardPositions": ["mug", "", "bowl", "", "one", ""] })",
         "Der Glasschrank füllt sich."},
        {R"({ "hasSeenIntro": true, "donutAppeared": true,
              "cupboardPositions": ["mug", "bowl", "teapot", "zero", "one", "two"] })",
         "alles schön paarweise"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        TempFolder temp("cupboard-line");
        std::ofstream(temp.path() / "saveFile.json") << c.save;
        std::ofstream(temp.path() / "tap.txt") << "5 down 0.5 0.72\n6 up 0.5 0.72\n";
        std::string state = RunMainScene(temp.path(), (temp.path() / "tap.txt").string(), 40, {"--lang", "de"});
        const size_t at = state.find("\"PhoneScript.lastMessage\":");
        ASSERT_NE(at, std::string::npos) << state;
        EXPECT_NE(state.substr(at, 200).find(c.line), std::string::npos) << state.substr(at, 200);
    }
}
