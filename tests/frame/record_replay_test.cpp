// What a session records replays to the same state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/session.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {
std::string RunRoom(const fs::path& data, const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"--headless", "--frames", "120", "--data",
                                     data.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    Options options = ParseOptions(args);
    // Declared outside the block so that the text outlives the session: the Session is destroyed
    // at the inner brace, before the caller starts its next run.
    std::string state;
    {
        Session s(options);
        s.LoadScene(std::string(PIMZEL_TEST_DIR) + "/fixtures/frame/room.json");
        while (s.Step()) {
        }
        s.Finish();
        state = s.StateJson();
    }
    return state;
}
}  // namespace

TEST(RecordAndReplay, ARecordedRunReplaysToTheSameState) {
    TempFolder temp("record");
    fs::path dir = temp.path();
    // A swipe, a tap on the shelf and a tap on the box inside its close-up.
    std::string played = (dir / "played.txt").string(), recorded = (dir / "recorded.txt").string();
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before RunRoom opens it. Its last event falls on frame 105, inside the 120 frames of a run.
    std::ofstream(played) << "5 down 0.8 0.5\n6 move 0.5 0.5\n7 move 0.2 0.5\n8 up 0.2 0.5\n"
                             "40 down 0.03 0.5\n41 up 0.03 0.5\n70 down 0.5 0.5\n72 up 0.5 0.5\n"
                             "100 down 0.598 0.5\n101 up 0.598 0.5\n105 key s\n";
    std::string first = RunRoom(dir, {"--input", played, "--record", recorded});
    ASSERT_TRUE(fs::exists(recorded));
    std::string again = RunRoom(dir, {"--input", recorded});
    EXPECT_EQ(first, again);
    // Equal states alone would also come from two runs in which no tap landed, so the first must
    // have reached the second detail layer.
    EXPECT_NE(first.find("\"Nurse.detailLayer\":2"), std::string::npos) << first;
}
