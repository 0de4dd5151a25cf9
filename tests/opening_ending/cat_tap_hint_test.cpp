// The hand that taps at the cat in the fog: it comes a while into "welcomeCat", taps
// up and down at its place, and fades once the cat was touched (the story moved on).
#include <gtest/gtest.h>

#include "engine/core/frame_loop.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/partners/story_partner.hpp"
#include "opening_ending/cat_tap_hint.hpp"

namespace {
void Frames(int n) {
    for (int i = 0; i < n; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
}
}  // namespace

TEST(CatTapHint, ComesWhileTheCatWaitsTapsAndGoesOnceTouched) {
    Statics::ResetAll();
    World& world = World::current();
    GameObject* o = world.CreateObject("tapHint");
    o->transform->localPosition = {0.3f, 0.2f, 0};
    o->AddComponent<SpriteRenderer>();
    auto* hint = o->AddComponent<CatTapHint>();
    StoryPartner::phase = "welcomeCat";
    Frames(int(hint->showAfter * 60) - 5);
    EXPECT_FLOAT_EQ(hint->hand->color.a, 0) << "not at once: the cat is just appearing";
    float lowest = 10, highest = -10;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        lowest = std::min(lowest, o->transform->localPosition.y);
        highest = std::max(highest, o->transform->localPosition.y);
    }
    EXPECT_GT(hint->hand->color.a, 0.95f);
    EXPECT_NEAR(lowest, 0.2f, 0.01f) << "the fingertip comes down on its place";
    EXPECT_GT(highest - lowest, 0.2f) << "and lifts between taps";

    StoryPartner::phase = "welcomeCat2";  // the cat meowed
    Frames(90);
    EXPECT_FLOAT_EQ(hint->hand->color.a, 0);
    world.Clear();
    Statics::ResetAll();
}
