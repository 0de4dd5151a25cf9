/*
 * Checks which clip events a step of time passes, and that a playing Animation or Animator hands
 * them to the components on its object. Passed asks EventsBetween directly, for the arithmetic
 * alone. The other tests run frames of a quarter second, in which handlers registered for
 * ClipProbe write to the shared list heard or start another clip. SetUp empties that list, so
 * entries of one test cannot reach the next.
 */
#include "anim_fixture.hpp"

#include <cmath>
#include <limits>

#include "engine/anim/animation_events.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace {
std::vector<std::string> heard;

// Registered while the program's globals are set up, before a test runs. An entry is the frame
// number and the event's text, or its number cut to an int if it has no text: "1:start", "3:7".
// The level counts the calls.
const bool probeEvents = AnimationEvents::Add<ClipProbe>("Note", [](ClipProbe& p, const ClipEvent& e) {
    heard.push_back(std::to_string(Time::frameCount) + ":" + (e.text.empty() ? std::to_string(int(e.number)) : e.text));
    p.level += 1;
});

// Starts another clip from inside an event: the player must cope.
const bool switchEvents = AnimationEvents::Add<ClipProbe>("Switch", [](ClipProbe& p, const ClipEvent&) {
    p.GetComponent<Animation>()->Play("other");
});

class Events : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        heard.clear();
    }
    // The events argument is pasted in as raw JSON, so it must be a whole array with its brackets.
    AnimationClip* WithEvents(const std::string& wrapMode, const std::string& events) {
        return Clip(R"({ "name": "ev", "length": 1, "wrapMode": ")" + wrapMode +
                    R"(", "curves": [ { "property": "localPosition.x", "keys": [[0, 0], [1, 1]] } ], "events": )" + events + "}");
    }
};

// from and to are running times that may lie beyond the clip's length, while the returned times
// are those inside the clip, in the order they are passed.
std::vector<float> Passed(const AnimationClip& c, double from, double to, WrapMode mode, bool atStart) {
    std::vector<const ClipEvent*> out;
    c.EventsBetween(from, to, mode, atStart, out);
    std::vector<float> times;
    for (auto* e : out) times.push_back(e->time);
    return times;
}
}  // namespace

// A step leaves out its start and includes its end, so an event on a frame boundary fires once;
// atStart adds the one lying exactly at from. PingPong from 1.25 to 2.75 runs back from 0.75 over
// 0.5 to 0, then forward to 0.75, and so meets 0.5 twice.
TEST_F(Events, PassedEventsUnderEachWrapMode) {
    AnimationClip* c = WithEvents("once", R"([ { "time": 0, "function": "Note" }, { "time": 0.5, "function": "Note" },
                                              { "time": 1, "function": "Note" } ])");
    struct Case {
        double from, to;
        WrapMode mode;
        bool atStart;
        std::vector<float> times;
    } cases[] = {
        {0, 0, WrapMode::Once, true, {0}},
        {0, 0.25, WrapMode::Once, false, {}},
        {0.25, 0.5, WrapMode::Once, false, {0.5f}},
        {0.5, 3, WrapMode::Once, false, {1}},
        {1, 3, WrapMode::ClampForever, false, {}},
        {0.75, 1.25, WrapMode::Loop, false, {1, 0}},
        {0.25, 2.25, WrapMode::Loop, false, {0.5f, 1, 0}},  // a whole lap inside one step is skipped
        {0.75, 1.25, WrapMode::PingPong, false, {1}},  // turns at the end, met once
        {1.25, 2.75, WrapMode::PingPong, false, {0.5f, 0, 0.5f}},
        {0.75, 0.25, WrapMode::Once, false, {0.5f}},  // backwards
        {1, 1, WrapMode::Once, true, {1}},            // a time set to the end
    };
    for (const Case& k : cases)
        EXPECT_EQ(Passed(*c, k.from, k.to, k.mode, k.atStart), k.times) << k.from << " to " << k.to << " mode " << int(k.mode);
}

// Times past 2^53 laps (a clip left looping for ages, or a time from a broken file)
// once made the lap walk spin forever; they pass nothing and return.
TEST_F(Events, HugeAndNonFiniteTimesEndAtOnce) {
    AnimationClip* c = WithEvents("loop", R"([ { "time": 0.5, "function": "Note" } ])");
    // At 1e17 neighbouring doubles are 16 apart, so adding one lap of length 1 leaves the time
    // unchanged.
    const double huge = 1e17, inf = std::numeric_limits<double>::infinity();
    struct Case {
        double from, to;
        WrapMode mode;
    } cases[] = {
        {huge, huge + 1000, WrapMode::Loop}, {huge, huge + 1000, WrapMode::PingPong}, {huge + 1000, huge, WrapMode::Loop},
        {0, inf, WrapMode::Loop},            {0, std::nan(""), WrapMode::PingPong},   {-inf, 0, WrapMode::Loop},
    };
    for (const Case& k : cases) EXPECT_TRUE(Passed(*c, k.from, k.to, k.mode, false).empty()) << k.from << " to " << k.to;
    // Large but countable times still find their laps.
    EXPECT_EQ(Passed(*c, 1e6 + 0.25, 1e6 + 0.75, WrapMode::Loop, false), std::vector<float>{0.5f});
}

TEST_F(Events, PlayingClipsCallTheirEventsOnTheObjectsComponents) {
    GameObject* o = world.CreateObject("o");
    auto* probe = o->AddComponent<ClipProbe>();
    Animation* anim = Player(o, {WithEvents("loop", R"([ { "time": 0, "function": "Note", "value": "start" },
                                                        { "time": 0.5, "function": "Note", "value": 7 } ])")});
    anim->Play();
    Frames(6);  // times 0 .. 1.25
    // Frame 1 is time 0, so 0.5 falls in frame 3, and frame 5 at time 1 meets the start event of
    // the second lap.
    EXPECT_EQ(heard, (std::vector<std::string>{"1:start", "3:7", "5:start"}));
    EXPECT_EQ(probe->level, 3);

    // No receiver: skipped and logged once.
    GameObject* bare = world.CreateObject("bare");
    Player(bare, {WithEvents("loop", R"([ { "time": 0.25, "function": "Nobody" } ])")})->Play();
    Log::StartCapture();
    // Nine frames reach time 2 and pass 0.25 twice, at 0.25 and 1.25, yet one line is expected.
    Frames(9);
    EXPECT_TRUE(Log::Has(Log::Level::Warning, "ANIM", "animation clip ev: nobody takes the event Nobody on bare"));
    EXPECT_EQ(Log::StopCapture().size(), 1u);
}

TEST_F(Events, AHandlerMayPlayAnotherClip) {
    GameObject* o = world.CreateObject("o");
    o->AddComponent<ClipProbe>();
    Animation* anim = Player(o, {WithEvents("once", R"([ { "time": 0.5, "function": "Switch" } ])")});
    AnimationClip* other = Clip(RampClip("other", 2));
    anim->Play();
    // The event already fires here, in the third frame, but "other" has not been added yet, so
    // "ev" must go on playing.
    Frames(3);
    anim->AddClip(Clip(RampClip("late", 1)));  // states may grow between phases too
    anim->AddClip(other);
    EXPECT_TRUE(anim->IsPlaying("ev"));
    // Stopping first sends the clip back to 0, so the next three frames reach the event again, now
    // with "other" in place.
    anim->Stop();
    anim->Play();
    Frames(3);  // the event at 0.5 plays "other"
    EXPECT_TRUE(anim->IsPlaying("other"));
    EXPECT_FALSE(anim->IsPlaying("ev"));
}

TEST_F(Events, AnimatorStatesSendEventsAcrossTheirHandover) {
    GameObject* o = world.CreateObject("o");
    o->AddComponent<ClipProbe>();
    AnimationClip* first = WithEvents("once", R"([ { "time": 1, "function": "Note", "value": 1 } ])");
    AnimationClip* second = Clip(R"({ "name": "second", "length": 1, "wrapMode": "loop",
        "events": [ { "time": 0, "function": "Note", "value": 2 } ] })");
    auto* a = o->AddComponent<Animator>();
    a->states = {{"", first, 1, "second"}, {"", second, 1, ""}};
    a->SetEnabled(false);
    // The states were filled in after the component was added; switching it off and on makes it
    // enter the first of them from its start.
    a->SetEnabled(true);
    // The fifth frame is time 1, where the first clip ends with nothing left over, so the second
    // begins at exactly 0 and its event there must not be lost.
    Frames(5);
    // The once clip's end and the next state's start meet in one phase.
    EXPECT_EQ(heard, (std::vector<std::string>{"5:1", "5:2"}));
}
