// The iris of the ending, placed by the game and closed to its smallest at the very end,
// covers the whole screen of every device: no corner of the porch behind it shows past its
// night blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/platform/session.hpp"
#include "engine/render/camera.hpp"
#include "frame/game_hooks.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/end_porch_partner.hpp"
#include "tests/support/temp_folder.hpp"

namespace {
// The game saves when its run finishes: that must happen while the run's data folder exists.
struct FinishedBeforeTheFolderGoes {
    Session& session;
    ~FinishedBeforeTheFolderGoes() { session.Finish(); }
};

// ui/darkness is 64 px at 100 px a unit; ending/iris_ring is 2.4 units across.
constexpr float kBlockSide = 0.64f;
constexpr float kRingHalf = 1.2f, kHoleRadius = 1.05f;

// Whether a point in the iris's own plane is night: on one of its blocks or on the ring
// outside its hole.
bool Night(Transform* iris, Vector3 local) {
    const float ax = std::fabs(local.x), ay = std::fabs(local.y);
    if (ax <= kRingHalf && ay <= kRingHalf && std::hypot(local.x, local.y) > kHoleRadius) return true;
    for (const char* name : {"top", "bottom", "left", "right"}) {
        Transform* b = iris->Find(name);
        if (!b) continue;
        const float hx = 0.5f * kBlockSide * std::fabs(b->localScale.x);
        const float hy = 0.5f * kBlockSide * std::fabs(b->localScale.y);
        if (std::fabs(local.x - b->localPosition.x) <= hx && std::fabs(local.y - b->localPosition.y) <= hy)
            return true;
    }
    return false;
}
}  // namespace

TEST(IrisCover, TheClosedIrisCoversTheWholeScreenOfEveryDevice) {
    const char* const devices[] = {"phone", "tall", "tablet"};
    for (const char* device : devices) {
        SCOPED_TRACE(device);
        TempFolder temp("iris-cover");
        std::ofstream(temp.path() / "saveFile.json") << R"({ "hasSeenIntro": true, "hasBoughtHammer": true })";
        // The end porch, opened as a game closed there opens it again (without the final
        // mirror before it), and closed over the end text as the story's "End Fade" does:
        // the game places the iris itself.
        Session session(ParseOptions({"--headless", "--device", device, "--frames", "100000", "--data", temp.string(),
                                      "--seed", "1", "--scene", "scenes/main", "--phase", "end_alive"}),
                        PimzelGameHooks());
        FinishedBeforeTheFolderGoes finish{session};
        session.LoadFirstScene();
        for (int i = 0; i < 5; ++i) session.Step();
        auto* porch = Partners::Get<EndPorchPartner>();
        ASSERT_NE(porch, nullptr) << "the end porch is open";
        porch->FinalClose();
        for (int i = 0; i < 400; ++i) session.Step();  // 0.00625 a frame: closed to its smallest
        GameObject* mask = World::current().Find("ending/iris/round end mask", true);
        ASSERT_NE(mask, nullptr);
        ASSERT_TRUE(mask->activeInHierarchy());
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        Transform* iris = mask->transform;
        EXPECT_NEAR(iris->localScale.x, 0.015f, 1e-4f);
        const float along = Vector3::Dot(iris->position() - cam->transform()->position(), cam->transform()->forward());
        EXPECT_NEAR(along, 0.75f + 0.25f * float(Nurse::iPadOne), 0.2f) << "just in front of the camera";
        const float w = float(cam->pixelWidth()), h = float(cam->pixelHeight());
        for (float fx : {0.0f, 0.5f, 1.0f})
            for (float fy : {0.0f, 0.5f, 1.0f}) {
                if (fx == 0.5f && fy == 0.5f) continue;  // the middle is the end text's, in the hole
                Vector3 world = cam->ScreenToWorldPoint({fx * w, fy * h, along});
                Vector3 local = iris->InverseTransformPoint(world);
                EXPECT_TRUE(Night(iris, local)) << "screen at " << fx << ", " << fy << " (" << local.x << ", " << local.y
                                                << " on the iris)";
            }
    }
}
