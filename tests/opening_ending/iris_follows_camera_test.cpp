// The ending's iris stands just in front of the camera wherever the device class puts the
// camera (z -7 on a tablet): wide open at the start of the decision, the whole picture shows
// through it; held to one side it narrows to a small hole near the middle of the screen.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/objects/world.hpp"
#include "opening_ending/end_controller.hpp"
#include "tests/support/drawn_run.hpp"
#include "tests/support/temp_folder.hpp"

namespace {
constexpr unsigned kNight = 0x1d1620;  // the iris's own night (ending/iris_ring, ui/darkness)

std::string HammerBought() {
    std::ifstream in(std::string(PIMZEL_TEST_DIR) + "/fixtures/saves/hammer_bought.json");
    return {std::istreambuf_iterator<char>(in), {}};
}

bool IsNight(const Image& img, float fx, float fy) { return DrawnRun::Distance(DrawnRun::At(img, fx, fy), kNight) < 12; }

class IrisFollowsTheCamera : public ::testing::TestWithParam<const char*> {};

TEST_P(IrisFollowsTheCamera, OpenItShowsThePictureClosingItLeavesTheMiddle) {
    for (bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "closing" : "open");
        TempFolder temp(std::string("iris-camera-") + GetParam());
        DrawnRun run(temp.path(), GetParam(), HammerBought(), {"--phase", "end_intro"});
        ASSERT_TRUE(run.ok());
        run.Steps(5);
        auto* end = World::current().FindObjectOfType<EndController>();
        ASSERT_NE(end, nullptr);
        // Wide open in the middle of the decision, or (to spare a long hold) with the mask held
        // far to the living side once the iris has narrowed to a fifth.
        end->SkipToTheDecision(closing ? 6.0f : 0.0f);
        run.Steps(2);
        if (closing) end->closingMask->localScale = {0.2f, 0.2f, 0.2f};
        run.Steps(10);
        Image shot = run.Shot();
        ASSERT_GT(shot.width, 0);
        // A narrowing iris's hole rises a little above the middle.
        EXPECT_FALSE(IsNight(shot, 0.5f, closing ? 0.6f : 0.5f));
        for (float fx : {0.2f, 0.8f})
            for (float fy : {0.25f, 0.75f}) {
                if (closing) EXPECT_TRUE(IsNight(shot, fx, fy)) << fx << ", " << fy;
                else EXPECT_FALSE(IsNight(shot, fx, fy)) << fx << ", " << fy;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, IrisFollowsTheCamera, ::testing::Values("phone", "tall", "tablet"),
                         [](const auto& info) { return std::string(info.param); });
}  // namespace
