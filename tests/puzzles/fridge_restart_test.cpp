// The fridge after a restart: the game solved by the playthrough's touches, then started again
// from the save it wrote, opens the fridge as it was left: the ice gone, no flies in the cold,
// the cold frame round the view, the wheels where they were turned to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/main_scene_run.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {
std::string RunGame(const fs::path& data, const std::string& script, int frames) {
    return RunMainScene(data, script, frames, {"--seed", "1"});
}

bool Has(const std::string& state, const std::string& part) { return state.find(part) != std::string::npos; }
}  // namespace

TEST(FridgeRestart, TheSolvedFridgeOpensColdAndMeltedAfterARestart) {
    TempFolder temp("fridge-restart");
    fs::path data = temp.path();
    fs::copy_file(std::string(PIMZEL_TEST_DIR) + "/fixtures/saves/fridge_untouched.json", data / "saveFile.json");
    std::string solved = RunGame(data, std::string(PIMZEL_TEST_DIR) + "/playthrough/fridge_hot_then_cold_unlocks_interferenz.txt", 900);
    ASSERT_TRUE(Has(solved, "\"Progress.appleIceThere\":false")) << solved;

    std::string open = (data / "open.txt").string();
    std::ofstream(open) << "30 down 0.115 0.42\n34 up 0.115 0.42\n";
    std::string again = RunGame(data, open, 120);
    EXPECT_TRUE(Has(again, "\"Nurse.activeDetail\":\"kuehlschrank\"")) << again;
    EXPECT_TRUE(Has(again, "\"appleIceThere\":false"));
    EXPECT_TRUE(Has(again, "\"iceShown\":false"));
    EXPECT_TRUE(Has(again, "\"fliesShown\":false"));
    EXPECT_TRUE(Has(again, "\"coldFrameShown\":true"));
    EXPECT_TRUE(Has(again, "\"hotFrameShown\":false"));
    EXPECT_TRUE(Has(again, "\"Progress.fridgeTemperature\":1.0"));
    EXPECT_TRUE(Has(again, "\"interferenz\""));
}
