#include "anim_fixture.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/scene/scene_loader.hpp"

namespace {
class AnimatorTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        o = world.CreateObject("logo");
        intro = Clip(RampClip("intro", 1));
        idle = Clip(R"({ "name": "idle", "length": 1, "wrapMode": "loop",
                         "curves": [ { "property": "localPosition.x", "keys": [[0, 10], [1, 11]] } ] })");
    }
    Animator* Make(float speed) {
        auto* a = o->AddComponent<Animator>();
        a->speed = speed;
        a->states = {{"", intro, 1, "idle"}, {"", idle, 1, ""}};
        a->SetEnabled(false);
        return a;
    }
    float x() const { return o->transform->localPosition.x; }
    Ref<GameObject> o;
    AnimationClip *intro, *idle;
};
}  // namespace

TEST_F(AnimatorTest, SpeedAndEnablingStartTheDefaultState) {
    Animator* a = Make(2);  // made ready disabled, as the title's logo is
    Frames(2);
    EXPECT_EQ(x(), 0.0f);
    a->SetEnabled(true);
    EXPECT_EQ(a->currentState(), "intro");
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        xs.push_back(x());
    }
    // Twice as fast; the once intro hands over to the looping idle, keeping the time left over.
    EXPECT_EQ(xs, (std::vector<float>{0, 0.5f, 10, 10.5f, 10}));
    EXPECT_TRUE(a->IsInState("idle"));
    EXPECT_FLOAT_EQ(a->normalizedTime(), 1.0f);  // once round the loop

    // Disabled it freezes; enabled again it starts over.
    a->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(x(), 10.0f);
    a->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(x(), 0.0f);
}

TEST_F(AnimatorTest, PlayEntersAStateAtAFraction) {
    Animator* a = Make(1);
    a->SetEnabled(true);
    EXPECT_FALSE(a->Play("missing"));
    EXPECT_TRUE(a->Play("idle", 0.5f));
    Frames(1);
    EXPECT_EQ(x(), 10.5f);
    EXPECT_EQ(a->stateTime(), 0.5f);
    // A once state without a next one holds its last frame.
    a->states[0].next = "";
    a->Play("intro");
    Frames(8);
    EXPECT_EQ(x(), 1.0f);
    EXPECT_TRUE(a->IsInState("intro"));
}

TEST_F(AnimatorTest, ReadsFromASceneFile) {
    SceneLoader::LoadSceneText(R"({ "objects": [ { "name": "lamp", "components": [
        { "type": "Animator", "speed": 0.5, "defaultState": "bob",
          "states": [ { "clip": "picture_swing" }, { "name": "bob", "clip": "lamp_bob", "speed": 2 } ] } ] } ] })",
                               "scene");
    auto* a = world.Find("lamp")->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->currentState(), "bob");
    EXPECT_TRUE(a->HasState("picture_swing"));
    Frames(2);
    EXPECT_EQ(a->stateTime(), 0.25f);  // speed 0.5 times the state's 2
}
