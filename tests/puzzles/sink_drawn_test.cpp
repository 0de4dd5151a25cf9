// The sink as the player sees it: the water filled up by the crank covers the bowl in the
// drawn picture, and each cockroach runs on the water's edge, water on its left and dry
// enamel (or the drain's cap) on its right.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/objects/world.hpp"
#include "engine/render/camera.hpp"
#include "puzzles/sink/kakerlake_script.hpp"
#include "puzzles/sink/spuele_script.hpp"
#include "tests/support/drawn_run.hpp"
#include "tests/support/temp_folder.hpp"

namespace {
// The sink cabinet, its basin, and the crank held for 110 frames (level 47 at frame 274).
const char* kFillTheSink = "30 down 0.43 0.30\n33 up 0.43 0.30\n100 down 0.37 0.50\n103 up 0.37 0.50\n"
                           "180 down 0.33 0.845\n290 up 0.33 0.845\n";
constexpr unsigned kWater = 0x659da6;   // the water's teal at 0.72 over the bowl's enamel
constexpr unsigned kEnamel = 0xe4e6e0;
constexpr unsigned kShell = 0x7a4f3a;

struct Probe {
    float fx = 0, fy = 0;
};
Probe OnScreen(Vector3 world) {
    Camera* cam = Camera::main();
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x / float(cam->pixelWidth()), s.y / float(cam->pixelHeight())};
}
}  // namespace

TEST(SinkDrawn, TheWaterFillsTheBowlAndBothCockroachesRunOnItsEdge) {
    for (bool filled : {false, true}) {
        TempFolder temp(std::string("sink-drawn-") + (filled ? "filled" : "empty"));
        std::string script = (temp.path() / "fill.txt").string();
        std::ofstream(script) << (filled ? kFillTheSink : "30 down 0.43 0.30\n33 up 0.43 0.30\n100 down 0.37 0.50\n103 up 0.37 0.50\n");
        DrawnRun run(temp.path(), "phone", R"({ "hasSeenIntro": true })", {"--input", script});
        ASSERT_TRUE(run.ok());
        run.Steps(filled ? 420 : 170);
        auto* sink = World::current().FindObjectOfType<SpueleScript>();
        ASSERT_NE(sink, nullptr);
        ASSERT_EQ(sink->atWater, filled ? 47 : 0);
        ASSERT_FALSE(sink->victory);
        Probe middle = OnScreen(sink->transform()->TransformPoint({0, 0.5f, 0}));
        struct Side {
            Probe shell, left, right;
        };
        std::vector<Side> sides;
        for (const Ref<KakerlakeScript>& k : sink->kakerlaken) {
            Transform* t = k->transform();
            sides.push_back({OnScreen(t->TransformPoint({0.08f, -0.12f, 0})), OnScreen(t->TransformPoint({-0.2f, 0.07f, 0})),
                             OnScreen(t->TransformPoint({0.2f, 0.07f, 0}))});
        }
        Image shot = run.Shot();
        ASSERT_GT(shot.width, 0);
        int water = DrawnRun::Distance(DrawnRun::At(shot, middle.fx, middle.fy), kWater);
        int enamel = DrawnRun::Distance(DrawnRun::At(shot, middle.fx, middle.fy), kEnamel);
        if (!filled) {
            EXPECT_LT(enamel, 30) << "the empty bowl does not show its enamel";
            continue;
        }
        EXPECT_LT(water, 30) << "the filled bowl does not show the water";
        for (size_t i = 0; i < sides.size(); ++i) {
            const Side& s = sides[i];
            EXPECT_LT(DrawnRun::Distance(DrawnRun::At(shot, s.shell.fx, s.shell.fy), kShell), 60) << "cockroach " << i << " is not drawn";
            EXPECT_LT(DrawnRun::Distance(DrawnRun::At(shot, s.left.fx, s.left.fy), kWater), 30) << "no water left of cockroach " << i;
            EXPECT_GT(DrawnRun::Distance(DrawnRun::At(shot, s.right.fx, s.right.fy), kWater), 40) << "water right of cockroach " << i;
        }
    }
}
