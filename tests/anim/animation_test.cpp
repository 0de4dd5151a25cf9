/*
 * Checks frame by frame how the Animation component plays, queues, rewinds, wraps and samples
 * clips. The fixture gives each test an object with three ramps whose x equals the clip time, so
 * reading x tells where playback stands. Frames last a quarter second by default, which floats add
 * without rounding, so exact comparison works. The first frame after a start or a set time shows
 * that very time, and the following ones each move on by a quarter.
 */
#include "anim_fixture.hpp"
#include "engine/core/scene/scene_loader.hpp"

namespace {
class Playback : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        o = world.CreateObject("o");
        a = Clip(RampClip("a", 1));
        b = Clip(RampClip("b", 0.5f));
        loop = Clip(RampClip("loop", 1, "loop"));
        // The first clip, a, becomes the one that Play() without a name starts. Automatic play is
        // off, so nothing runs until a test asks for it.
        anim = Player(o, {a, b, loop});
    }
    float x() const { return o->transform->localPosition.x; }
    Ref<GameObject> o;
    AnimationClip *a, *b, *loop;
    Ref<Animation> anim;
};
}  // namespace

TEST_F(Playback, DefaultClipPlaysToItsEndHoldsThePoseAndStops) {
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(anim->Play());
    Frames(1);
    EXPECT_EQ(x(), 0.0f);  // the frame it starts shows its start
    EXPECT_TRUE(anim->IsPlaying("a"));
    Frames(3);
    EXPECT_EQ(x(), 0.75f);
    // The fifth frame reaches 1 and stops the clip at once. The state's time returns to 0, but the
    // object keeps its last pose.
    Frames(1);
    EXPECT_EQ(x(), 1.0f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->GetState("a")->time(), 0.0f);  // rewound
    Frames(2);
    EXPECT_EQ(x(), 1.0f);  // nothing samples any more
    // Played again, it starts over.
    anim->Play();
    Frames(2);
    EXPECT_EQ(x(), 0.25f);
}

TEST_F(Playback, PlayByNameStopsTheOthersAndCarriesOnWhenAlreadyPlaying) {
    EXPECT_FALSE(anim->Play("nope"));
    anim->Play("a");
    Frames(3);  // a at 0.5
    anim->Play("a");
    Frames(1);
    EXPECT_EQ(x(), 0.75f);  // not restarted
    anim->Play("b");
    EXPECT_FALSE(anim->IsPlaying("a"));
    // Starting another clip stops a and also rewinds it.
    EXPECT_EQ(anim->GetState("a")->time(), 0.0f);
    Frames(1);
    EXPECT_EQ(x(), 0.0f);
    EXPECT_TRUE(anim->IsPlaying("b"));
}

TEST_F(Playback, QueuedClipsFollowOneAnotherWithoutAGap) {
    anim->Play("a");
    anim->PlayQueued("b");
    anim->PlayQueued("a");
    std::vector<float> xs;
    std::vector<std::string> playing;
    // The end of a is not shown while something is queued: the fifth frame has b's 0 in place of
    // a's 1. b lasts two frames, 0 and 0.25, and a's 0 then replaces its 0.5.
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        xs.push_back(x());
        playing.push_back(anim->IsPlaying("a") ? "a" : (anim->IsPlaying("b") ? "b" : "-"));
    }
    // b takes over in the frame a ends, a again in the frame b ends.
    EXPECT_EQ(xs, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 0, 0.25f, 0, 0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(playing, (std::vector<std::string>{"a", "a", "a", "a", "b", "b", "a", "a", "a", "a"}));
    // Nothing waits behind the last a, so this time its end pose is shown.
    Frames(1);
    EXPECT_EQ(x(), 1.0f);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(Playback, QueueingWhileIdlePlaysAtOnceAndPlayOrStopDropsTheQueue) {
    // A time left on the idle state must not matter to a queued start.
    anim->GetState("b")->SetTime(0.4f);
    anim->PlayQueued("b");
    EXPECT_TRUE(anim->IsPlaying("b"));
    Frames(1);
    EXPECT_EQ(x(), 0.0f);  // from its start

    anim->PlayQueued("a");
    anim->Play("loop");
    // Eight frames take the loop through two full rounds without the dropped a turning up.
    Frames(8);
    EXPECT_TRUE(anim->IsPlaying("loop"));
    EXPECT_FALSE(anim->IsPlaying("a"));

    anim->PlayQueued("a");  // waits behind a loop that never ends...
    anim->Stop();           // ...and is dropped with it
    Frames(2);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(Playback, RewindAndStop) {
    anim->Play("a");
    Frames(3);
    anim->Rewind();
    Frames(1);
    EXPECT_EQ(x(), 0.0f);
    EXPECT_TRUE(anim->IsPlaying("a"));
    Frames(2);
    anim->Rewind("b");  // another clip's rewind leaves a alone
    Frames(1);
    EXPECT_EQ(x(), 0.75f);
    anim->Stop("a");
    EXPECT_FALSE(anim->isPlaying());
    Frames(1);
    EXPECT_EQ(x(), 0.75f);  // stopped where it was
    EXPECT_EQ(anim->GetState("a")->time(), 0.0f);
}

TEST_F(Playback, SettableTimeIsShownThenAdvancedFrom) {
    anim->Play("a");
    (*anim)["a"]->SetTime(0.5f);
    Frames(1);
    EXPECT_EQ(x(), 0.5f);
    Frames(1);
    EXPECT_EQ(x(), 0.75f);
    (*anim)["a"]->SetNormalizedTime(0.25f);
    // The new time reads back at once, while x follows with the next frame.
    EXPECT_EQ((*anim)["a"]->time(), 0.25f);
    Frames(1);
    EXPECT_EQ(x(), 0.25f);
    // The clip is one second long, so normalised and plain time are equal here.
    EXPECT_EQ((*anim)["a"]->normalizedTime(), 0.25f);
    EXPECT_EQ((*anim)["a"]->length(), 1.0f);
    // An unknown name gives null, not a new state.
    EXPECT_EQ((*anim)["zzz"], nullptr);
}

TEST_F(Playback, SpeedScalesTheClock) {
    // Each frame moves the clip by a quarter of its speed, and the first frame only shows 0: speed
    // 2 needs 2 steps and that frame, 3 in all; speed 1 needs 4 + 1 and speed 0.5 needs 8 + 1.
    struct Case {
        float speed;
        int framesToEnd;
    } cases[] = {{2, 3}, {1, 5}, {0.5f, 9}};
    for (const Case& c : cases) {
        anim->Stop();
        (*anim)["a"]->speed = c.speed;
        anim->Play("a");
        int frames = 0;
        // The limit of 20 keeps a clip that fails to end from hanging the test.
        while (anim->IsPlaying("a") && frames < 20) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToEnd) << c.speed;
        EXPECT_EQ(x(), 1.0f) << c.speed;
    }
    // Backwards from the end.
    (*anim)["a"]->speed = -1;
    // a was rewound to 0 when it ended, so the backward run needs its time set to 1. The frames
    // then show 1, 0.75, 0.5, 0.25 and 0, where it stops.
    anim->Play("a");
    (*anim)["a"]->SetTime(1);
    Frames(2);
    EXPECT_EQ(x(), 0.75f);
    Frames(3);
    EXPECT_EQ(x(), 0.0f);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(Playback, JumpToTheEnd) {
    anim->Play("a");
    Frames(1);
    (*anim)["a"]->JumpToEnd();
    EXPECT_EQ(x(), 1.0f);  // at once
    // The jump moves the pose immediately, but the clip counts as ended only after this frame.
    Frames(1);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(x(), 1.0f);

    // The chat's way: a huge time on every state ends whatever was appearing.
    anim->Play("b");
    Frames(1);
    // 1000 lies far beyond each clip's length; b is held at its end, 0.5, and the states that are
    // not playing show nothing.
    for (AnimationState* s : anim->states()) s->SetTime(1000);
    Frames(1);
    EXPECT_EQ(x(), 0.5f);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(Playback, WrapModesWhilePlaying) {
    // Seven frames reach 1.5 seconds. At the full second, the loop is back at 0 while pingpong
    // shows 1 and turns round. once and clampForever give the same poses and differ only in
    // whether the player still counts as playing.
    struct Case {
        const char* mode;
        std::vector<float> xs;
        bool playingAfter;
    } cases[] = {
        {"once", {0, 0.25f, 0.5f, 0.75f, 1, 1, 1}, false},
        {"loop", {0, 0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f}, true},
        {"pingpong", {0, 0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f}, true},
        {"clampForever", {0, 0.25f, 0.5f, 0.75f, 1, 1, 1}, true},
    };
    for (const Case& c : cases) {
        // A new object for each mode keeps one case's pose and states out of the next.
        GameObject* obj = world.CreateObject(c.mode);
        Animation* p = Player(obj, {Clip(RampClip("w", 1, c.mode))});
        p->Play();
        std::vector<float> xs;
        for (size_t i = 0; i < c.xs.size(); ++i) {
            Frames(1);
            xs.push_back(obj->transform->localPosition.x);
        }
        EXPECT_EQ(xs, c.xs) << c.mode;
        EXPECT_EQ(p->isPlaying(), c.playingAfter) << c.mode;
    }
}

TEST_F(Playback, OnlyActiveEnabledPlayersAdvance) {
    anim->Play("a");
    Frames(2);  // 0.25
    // Frames spent disabled, or inactive further down, do not count: playback goes on with the
    // next quarter instead of catching up.
    anim->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(x(), 0.25f);
    anim->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(x(), 0.5f);
    o->SetActive(false);
    Frames(2);
    o->SetActive(true);
    Frames(1);
    EXPECT_EQ(x(), 0.75f);
}

TEST_F(Playback, SampleAppliesPlayingClipsNow) {
    anim->Play("a");
    (*anim)["a"]->SetTime(0.5f);
    // Shows the set time without a frame having run.
    anim->Sample();
    EXPECT_EQ(x(), 0.5f);
    // A state samples on its own, playing or not.
    (*anim)["b"]->SetTime(0.25f);
    (*anim)["b"]->Sample();
    // The later sample wins: b's 0.25 replaces a's 0.5, although only a is playing.
    EXPECT_EQ(x(), 0.25f);
    EXPECT_FALSE(anim->IsPlaying("b"));
}

TEST_F(Playback, SceneFilePlaysTheDefaultClipAutomatically) {
    SceneLoader::LoadSceneText(R"({ "objects": [
        { "name": "picture", "components": [ { "type": "Animation", "clip": "picture_swing", "clips": ["lamp_bob"] } ] },
        { "name": "still", "components": [ { "type": "Animation", "clip": "picture_swing", "playAutomatically": false } ] } ] })",
                               "scene");
    auto* swing = world.Find("picture")->GetComponent<Animation>();
    auto* still = world.Find("still")->GetComponent<Animation>();
    EXPECT_TRUE(swing->IsPlaying("picture_swing"));
    EXPECT_FALSE(still->isPlaying());
    // The default clip counts along with the one in the list.
    EXPECT_EQ(swing->GetClipCount(), 2);
    Frames(2, 1.0f / 60);
    EXPECT_NE(world.Find("picture")->transform->localEulerAngles().z, 0.0f);
    EXPECT_EQ(world.Find("still")->transform->localEulerAngles().z, 0.0f);
    // Copies get their own states.
    GameObject* copy = Instantiate(world.Find("picture"));
    auto* copied = copy->GetComponent<Animation>();
    EXPECT_NE(copied, swing);
    EXPECT_TRUE(copied->IsPlaying("picture_swing"));
    // Shared states would let a change to the copy's time or speed act on the original too.
    EXPECT_NE(copied->GetState("lamp_bob"), swing->GetState("lamp_bob"));
}
