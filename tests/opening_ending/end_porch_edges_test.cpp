// The end porch fills the whole picture on every device: its night and its floor reach the
// left and right edges of the screen (on a tablet, whose camera stands further back, no strip
// of the room shows beside them).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/drawn_run.hpp"
#include "tests/support/temp_folder.hpp"

namespace {
class EndPorchEdges : public ::testing::TestWithParam<const char*> {};

TEST_P(EndPorchEdges, TheNightAndTheFloorReachBothSides) {
    std::ifstream in(std::string(PIMZEL_TEST_DIR) + "/fixtures/saves/end_porch_alive.json");
    std::string save{std::istreambuf_iterator<char>(in), {}};
    TempFolder temp(std::string("end-porch-edges-") + GetParam());
    DrawnRun run(temp.path(), GetParam(), save, {"--phase", "end_alive"});
    ASSERT_TRUE(run.ok());
    run.Steps(200);
    Image shot = run.Shot();
    ASSERT_GT(shot.width, 0);
    // The outermost column looks like the porch a little further in: night above, boards below.
    for (float fy : {0.7f, 0.55f, 0.25f}) {
        for (auto [edge, inside] : {std::pair{0.0f, 0.06f}, std::pair{0.9995f, 0.94f}}) {
            EXPECT_LT(DrawnRun::Distance(DrawnRun::At(shot, edge, fy),
                                         (unsigned(DrawnRun::At(shot, inside, fy)[0]) << 16) |
                                             (unsigned(DrawnRun::At(shot, inside, fy)[1]) << 8) |
                                             unsigned(DrawnRun::At(shot, inside, fy)[2])),
                      40)
                << "at " << edge << ", " << fy;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, EndPorchEdges, ::testing::Values("phone", "tall", "tablet"),
                         [](const auto& info) { return std::string(info.param); });
}  // namespace
