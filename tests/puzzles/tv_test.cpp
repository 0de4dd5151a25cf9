// The TV close-up, loaded from its real template into a small world: the channel entry,
// the ball game on its track, the question, the broken screen, the bonus mouths and the
// app's focus. The view stands on the first close-up layer as the frame controller puts it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cat/item_script.hpp"
#include "engine/anim/animation.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/frame_loop.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/statics.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/platform/input/input_script.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/sprites/sprite.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"
#include "puzzles/tv/tv_ball.hpp"
#include "puzzles/tv/tv_controller.hpp"
#include "puzzles/tv/tv_wave_dot.hpp"

namespace {

// Drives a TV puzzle through its own frame loop and checks what it saves and shows. A test opens
// the view on a chosen channel, sets touch phases on the buttons or calls the controller directly,
// runs frames, then reads the Progress statics, the captured log and the controller's fields. Open
// must come first, because it writes the channel and power before the view exists and only then
// fills in the controller pointer the tests use. Progress, Nurse and the log are static state
// shared by all tests, so the fixture resets them before each one.
void SetLayer(GameObject* o, int layer) {
    o->layer = layer;
    for (Transform* c : o->transform->children()) SetLayer(c->gameObject(), layer);
}

// Presses on button i from the solved layout to the starting puzzle's inverse: how often
// each triangle's button must be pressed to stand solved.
constexpr int kSolvingPresses[] = {1, 2, 0, 1, 0, 1, 0, 1, 2};

// The tv pointer belongs to the world, not to the fixture: it is valid from Open until
// world.Clear(), and a second Open replaces it.
class TvTest : public ::testing::Test {
protected:
    // The detail layer is set after the reset, so the reset cannot undo it. Layer 1 is what the
    // focus tests need for the TV to break; one case there raises it to 2.
    void SetUp() override {
        Statics::ResetAll();
        Log::StartCapture();
        Nurse::detailLayer = 1;
    }
    // The world is the current one, not one made per test, so objects left in it could be found by
    // the next test's FindObjectOfType.
    void TearDown() override {
        Log::StopCapture();
        world.Clear();
    }
    // The saved channel and power are written before the template is instantiated, because they
    // decide what the view shows from its first frame: Open(4) must already show the broken
    // screen.
    void Open(int channel, bool powered = true) {
        Progress::tvChannel = channel;
        Progress::tvPowered = powered;
        // The wall covers x from -5 to -1 and y from -1.2 to 2.8, at the same depth of 10 as the
        // view.
        SceneLoader::LoadSceneText(R"({ "name": "tv", "objects": [
            { "name": "cam", "components": [ { "type": "Camera" } ] },
            // Room colliders in the same plane as the view: the ball must not meet them.
            { "name": "room", "children": [
              { "name": "wall thing", "pos": [-3, 0.8, 10], "components": [ { "type": "BoxCollider2D", "size": [4, 4] } ] } ] } ] })",
                                   "tv world");
        GameObject* tmpl = Resources::LoadTemplate("Details/TV");
        ASSERT_NE(tmpl, nullptr);
        GameObject* view = Instantiate(tmpl);
        view->transform->localPosition = {0, 0, 10};
        // The whole view moves to layer 8 while the room's wall keeps its own layer, so ball and
        // wall differ in layer although they share a plane.
        SetLayer(view, 8);
        view->SetActive(true);
        // One frame lets the controller set itself up, so that a test reads lifted buttons and
        // turned triangles straight after Open.
        Frames(1);
        tv = world.FindObjectOfType<TvController>();
        ASSERT_NE(tv, nullptr);
    }
    // A frame is 1/60 s, so Frames(60) is one second. Nurse::time is advanced by hand, one per
    // frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++Nurse::time;
            FrameLoop::RunFrame(1.0f / 60.0f);
        }
    }
    // A tap on button i: pressed for one frame, released the next.
    void Press(int i) {
        // Each phase gets a frame of its own so the controller can see both. A press therefore
        // costs two frames, and typing two digits costs four, about 0.07 s.
        tv->buttons[size_t(i)]->touchPhase = "began";
        Frames(1);
        tv->buttons[size_t(i)]->touchPhase = "ended";
        Frames(1);
    }
    // A character's digit is the button's index: "82" presses button 8, then button 2.
    void Type(const std::string& digits) {
        for (char c : digits) Press(c - '0');
    }
    // A missing renderer or sprite gives an empty name, so a comparison fails instead of crashing
    // the test.
    static std::string SpriteName(SpriteRenderer* sr) { return sr && sr->sprite ? sr->sprite->name : ""; }
    // Counts the parents too: an active object under an inactive group is not shown. Null also
    // counts as not shown.
    static bool Shown(GameObject* o) { return o && o->activeInHierarchy(); }
    // Null when no ball is flying, which is the normal state on a question that was opened
    // directly.
    TvBall* Ball() const { return tv->activeBall ? tv->activeBall->GetComponent<TvBall>() : nullptr; }

    World& world = World::current();
    TvController* tv = nullptr;
};

TEST_F(TvTest, StartLiftsTheButtonsAndTurnsTheTrianglesOutOfTheirSolvedPlaces) {
    Open(1);
    ASSERT_EQ(tv->buttons.size(), 10u);
    for (size_t i = 0; i < tv->buttons.size(); ++i)
        EXPECT_NEAR(tv->buttons[i]->transform()->localPosition.y, tv->btnPressedPos[i].y + 0.08f, 1e-5f);
    const float scene[] = {0, 0, 90, 25, 180, -8, 0, 0, 4};
    // Each offset is what the solving presses make up, at 90 degrees a press: triangle 0 has 270 +
    // 1 * 90 = 360, triangle 1 has 180 + 2 * 90 = 360, and those at 0 need none. Change this list
    // and kSolvingPresses together.
    const float offset[] = {270, 180, 0, 270, 0, 270, 0, 270, 180};
    ASSERT_EQ(tv->triangleAngles.size(), 9u);
    for (size_t i = 0; i < 9; ++i)
        EXPECT_NEAR(Mathf::DeltaAngle(tv->triangleAngles[i], scene[i] + offset[i]), 0, 1e-3f) << i;
    EXPECT_TRUE(Shown(tv->noiseGroup));
    EXPECT_FALSE(Shown(tv->ballGroup));
    EXPECT_FALSE(Shown(tv->error));
    // State 1 goes with the noise of channel 1; other tests expect 0 without power and 5 in the
    // bonus mode.
    EXPECT_EQ(tv->screenBg->state, 1);
}

// The digits are typed on channel 1. "28" has the right digits of "82" in the wrong order and must
// fail like any wrong number, while "48" opens the bonus and leaves the saved channel at 1.
struct EntryCase {
    const char* name;
    const char* digits;
    int channelAfter;    // Progress.tvChannel 5 s after the second digit
    bool bonus;
    bool errorBetween;   // the error sign shows between 1 s and 4 s
    bool digitsStay;     // the digits are still shown after 4 s
};

class TvEntryTest : public TvTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(TvEntryTest, TwoDigitsTuneOrShowTheErrorSign) {
    const EntryCase& c = GetParam();
    Open(1);
    Type(c.digits);
    Frames(30);  // half a second: nothing decided yet
    EXPECT_EQ(Progress::tvChannel, 1);
    EXPECT_FALSE(Shown(tv->error));
    // 30 + 60 frames make 1.5 s, inside the error sign's time; the 200 after that reach 290
    // frames, about 4.8 s, when it must be gone again.
    Frames(60);  // 1.5 s
    EXPECT_EQ(Shown(tv->error), c.errorBetween);
    Frames(200);  // past 4 s
    EXPECT_EQ(Progress::tvChannel, c.channelAfter);
    EXPECT_EQ(tv->isBonus, c.bonus);
    EXPECT_FALSE(Shown(tv->error));
    std::string first = std::string("tv/digit_") + c.digits[0], second = std::string("tv/digit_") + c.digits[1];
    if (c.digitsStay) {
        EXPECT_EQ(SpriteName(tv->digit1), first);
        EXPECT_EQ(SpriteName(tv->digit2), second);
    } else {
        EXPECT_EQ(SpriteName(tv->digit1), "tv/dash");
        EXPECT_EQ(SpriteName(tv->digit2), "tv/dash");
    }
}

// GoogleTest builds the test names from the case names, so these must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Digits, TvEntryTest,
                         ::testing::Values(EntryCase{"ChannelTwo", "82", 2, false, false, true},
                                           EntryCase{"Bonus", "48", 1, true, false, false},
                                           EntryCase{"Wrong", "13", 1, false, true, false},
                                           EntryCase{"Reversed", "28", 1, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TvTest, AThirdPressAfterBothDigitsDoesNothing) {
    Open(1);
    Type("821");
    EXPECT_EQ(SpriteName(tv->digit1), "tv/digit_8");
    EXPECT_EQ(SpriteName(tv->digit2), "tv/digit_2");
    // 70 frames are about 1.2 s, enough for the decision that follows the second digit after a
    // second.
    Frames(70);
    EXPECT_EQ(Progress::tvChannel, 2);
    EXPECT_TRUE(Log::Has(Log::Level::Debug, "TV", "switch channel 2 True"));
}

TEST_F(TvTest, ATrianglePressedFourTimesIsBackAtItsStartingAngle) {
    Open(2);
    // The stored angle jumps by 90 with each press, so four presses add 360. DeltaAngle ignores
    // whole turns and sees the start again.
    float start = tv->triangleAngles[3];
    Press(3);
    EXPECT_NEAR(Mathf::DeltaAngle(tv->triangleAngles[3], start + 90), 0, 1e-3f);
    // The visible triangle first keeps its place, then follows.
    Transform* tri = tv->triangles[3]->transform;
    // What the player sees is the parent's angle plus the child's. The parent turns at once and
    // the child makes up for it, so right after the press more than half of the quarter turn must
    // still be ahead.
    float look = Mathf::Repeat(tri->eulerAngles().z + tri->GetChild(0)->localEulerAngles().z, 360);
    EXPECT_GT(std::fabs(Mathf::DeltaAngle(look, start + 90)), 45);
    Press(3);
    Press(3);
    Press(3);
    EXPECT_NEAR(Mathf::DeltaAngle(tv->triangleAngles[3], start), 0, 1e-3f);
    Frames(60);
    // After a second the child is back at zero, and the parent's angle alone is what shows.
    EXPECT_NEAR(Mathf::DeltaAngle(tri->GetChild(0)->localEulerAngles().z, 0), 0, 0.1f);
    EXPECT_NEAR(Mathf::DeltaAngle(tri->localEulerAngles().z, start), 0, 1e-3f);
    // Button 9 has no triangle: it only clicks.
    Press(9);
    EXPECT_EQ(tv->triangleAngles.size(), 9u);
}

TEST_F(TvTest, TheSolvedTrianglesLeadTheBallAlongItsTrackIntoTheGoal) {
    Open(2);
    for (int i = 0; i < 9; ++i)
        for (int k = 0; k < kSolvingPresses[i]; ++k) Press(i);
    // Opening channel 2 already launched a ball into the unsolved layout, so the run is started
    // again once the triangles stand right.
    tv->ShootBall();  // a fresh ball on the solved layout
    // Allows 20 simulated seconds but stops at the channel change, so the checks below see the
    // moment of arrival.
    for (int f = 0; f < 60 * 20 && Progress::tvChannel == 2; ++f) Frames(1);
    EXPECT_EQ(Progress::tvChannel, 3);
    EXPECT_EQ(PhonePartner::iWantToUnlockPurrapedia, "dualismus");
    // These are the contacts of the track in their order, though the log check only proves that
    // each one happened.
    for (const char* n : {"f", "h", "a", "j", "b", "g"})
        EXPECT_TRUE(Log::Has(Log::Level::Debug, "TV", std::string("correct physics ") + n)) << n;
    EXPECT_TRUE(Shown(tv->questionGroup));
    EXPECT_FALSE(Shown(tv->ballGroup));
    // Arriving from the ball game, the question's ball flies at once.
    ASSERT_NE(tv->activeBall.get(), nullptr);
    // Sharing a parent with the question's template ball tells this ball from one of the ball
    // game.
    EXPECT_EQ(tv->activeBall->transform->parent(), tv->qBall->transform()->parent());
}

TEST_F(TvTest, AnUnsolvedBallLeavesTheTrackAndIsReplacedOnceItLeavesTheScreen) {
    Open(2);
    // Kept only to compare identity: a different active ball means that this one was replaced.
    GameObject* first = tv->activeBall;
    ASSERT_NE(first, nullptr);
    bool leftTrack = false, replaced = false;
    for (int f = 0; f < 60 * 30 && !replaced; ++f) {
        Frames(1);
        // Only the first ball counts here, and a replacement only counts after it has left the
        // track. Without that order, a ball swapped while still on track would pass.
        if (TvBall* b = Ball(); b && tv->activeBall.get() == first && !b->onTrack) leftTrack = true;
        if (leftTrack && tv->activeBall.get() != first) replaced = true;
    }
    EXPECT_TRUE(leftTrack);
    ASSERT_TRUE(replaced);
    ASSERT_NE(Ball(), nullptr);
    EXPECT_TRUE(Ball()->onTrack);
    EXPECT_EQ(Ball()->lastContact, "");
    EXPECT_EQ(Progress::tvChannel, 2);
    EXPECT_FALSE(Log::Has(Log::Level::Debug, "TV", "wall thing"));  // the room behind is not in the game
}

struct TrackCase {
    const char* name;
    const char* last;
    const char* contact;
    float angle;
    bool staysOnTrack;
};

class TvTrackTest : public TvTest, public ::testing::WithParamInterface<TrackCase> {};

// The cases expect 25 degrees at "a", -8 at "j" and 4 at "g", the same values as in the scene
// angles above. Whole turns do not matter: 385.5 is 25.5, half a degree off, and 352.2 is -7.8. At
// "g", 5.1 is 1.1 off and fails.
TEST_P(TvTrackTest, EachExitMustFollowItsPredecessorWithinOneDegree) {
    const TrackCase& c = GetParam();
    Open(2);
    TvBall* b = Ball();
    ASSERT_NE(b, nullptr);
    // Setting the last contact puts the ball anywhere along the track without flying it there.
    b->lastContact = c.last;
    b->CheckTrack(c.contact, c.angle);
    EXPECT_EQ(b->onTrack, c.staysOnTrack);
    // The contact is remembered even when it throws the ball off the track.
    EXPECT_EQ(b->lastContact, c.contact);
    if (c.staysOnTrack) {
        // A correct contact sets the ball to the position and velocity of its row in kTrack, so
        // small physics errors do not add up from one contact to the next.
        for (const auto& s : TvBall::kTrack)
            if (std::string(s.contact) == c.contact) {
                EXPECT_NEAR(b->transform()->localPosition.x, s.position.x, 1e-5f);
                EXPECT_NEAR(b->rb->velocity.y, s.velocity.y, 1e-5f);
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Track, TvTrackTest,
                         ::testing::Values(TrackCase{"FirstContact", "", "f", 0, true},
                                           TrackCase{"WithinADegree", "h", "a", 25.9f, true},
                                           TrackCase{"AFullTurnAway", "h", "a", 385.5f, true},
                                           TrackCase{"NegativeAngle", "a", "j", 352.2f, true},
                                           TrackCase{"JustOverADegree", "b", "g", 5.1f, false},
                                           TrackCase{"OutOfOrder", "f", "a", 25, false},
                                           TrackCase{"QuarterTurnOff", "", "f", 90, false},
                                           TrackCase{"ADistractor", "j", "c", 90, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FocusCase {
    const char* name;
    int channel;
    int detailLayer;
    int how;  // 0 focus lost, 1 paused, 2 quit
    int channelAfter;
};

class TvFocusTest : public TvTest, public ::testing::WithParamInterface<FocusCase> {};

// The TV breaks only when the saved channel is 3 and the detail layer is 1. A second view on top,
// another channel or an already broken TV leaves the channel as it was.
TEST_P(TvFocusTest, LosingTheAppOnTheQuestionBreaksTheTv) {
    const FocusCase& c = GetParam();
    Open(c.channel);
    Nurse::detailLayer = c.detailLayer;
    if (c.how == 0) tv->OnApplicationFocus(false);
    else if (c.how == 1) tv->OnApplicationPause(true);
    else tv->OnApplicationQuit();
    EXPECT_EQ(Progress::tvChannel, c.channelAfter);
}

INSTANTIATE_TEST_SUITE_P(Focus, TvFocusTest,
                         ::testing::Values(FocusCase{"FocusLost", 3, 1, 0, 4}, FocusCase{"Paused", 3, 1, 1, 4},
                                           FocusCase{"Quit", 3, 1, 2, 4},
                                           FocusCase{"UnderASecondView", 3, 2, 0, 3},
                                           FocusCase{"OnTheBallGame", 2, 1, 0, 2},
                                           FocusCase{"AlreadyBroken", 4, 1, 0, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TvTest, RegainingTheFocusShowsTheBrokenScreenAtOnce) {
    Open(3);
    // Losing the focus saves channel 4 at once but leaves the picture alone; the groups are
    // switched when the focus returns.
    tv->OnApplicationFocus(false);
    EXPECT_TRUE(Shown(tv->questionGroup));  // the screen breaks while nobody looks
    tv->OnApplicationFocus(true);
    EXPECT_TRUE(Shown(tv->brokenGroup));
    EXPECT_FALSE(Shown(tv->questionGroup));
    EXPECT_FALSE(Shown(tv->screenBg->gameObject()));
    EXPECT_TRUE(Log::Has(Log::Level::Debug, "TV", "focus False"));
}

TEST_F(TvTest, TheBrokenTvFloatsItsCakeAndTakesFourThenEightForTheBonus) {
    Open(4);
    EXPECT_TRUE(Shown(tv->brokenGroup));
    float y0 = tv->fog[3]->transform()->localPosition.y;
    Frames(10);
    EXPECT_GT(tv->fog[3]->transform()->localPosition.y, y0);
    EXPECT_NEAR(tv->donauwelle->transform()->localPosition.x, 0, 1e-6f);
    // The presses run 8, 4, 8. The last two count, so the early 8 does no harm, and here the bonus
    // starts with the press itself, without the second's wait of channel 1.
    Press(8);
    Press(4);
    EXPECT_FALSE(tv->isBonus);  // the wrong order
    Press(8);
    EXPECT_TRUE(tv->isBonus);
    EXPECT_TRUE(Shown(tv->bonusGroup));
    EXPECT_EQ(Progress::tvChannel, 4);
    // Each button now sings its own mouth.
    Press(6);
    EXPECT_TRUE(tv->mouths[6]->isPlaying());
    EXPECT_FALSE(tv->mouths[5]->isPlaying());
}

TEST_F(TvTest, TheBonusModeIsNotSavedAndTheSavedChannelShowsAgainOnReopening) {
    Open(1);
    Type("48");
    Frames(70);
    EXPECT_TRUE(tv->isBonus);
    EXPECT_EQ(tv->screenBg->state, 5);
    EXPECT_EQ(Progress::tvChannel, 1);
    // The old view must go first, or the lookup in Open could find its controller instead of the
    // new one.
    world.Clear();
    Open(1);
    EXPECT_FALSE(tv->isBonus);
    EXPECT_TRUE(Shown(tv->noiseGroup));
}

// The buttons work on a dead screen too: the player types blind, "82" tunes the TV all
// the same, and the screen stays off until the power comes back.
TEST_F(TvTest, WithoutPowerTheScreenStaysOffButTheBrokenTvStillSmokes) {
    Open(1, false);
    EXPECT_EQ(tv->screenBg->state, 0);
    for (GameObject* g : {tv->noiseGroup.get(), tv->ballGroup.get(), tv->questionGroup.get(), tv->brokenGroup.get()})
        EXPECT_FALSE(Shown(g));
    Type("82");
    Frames(70);
    EXPECT_EQ(Progress::tvChannel, 2);
    EXPECT_EQ(tv->screenBg->state, 0);
    for (GameObject* g : {tv->noiseGroup.get(), tv->ballGroup.get()}) EXPECT_FALSE(Shown(g));
    // Channel 2 is tuned, but without power no ball is launched.
    EXPECT_EQ(tv->activeBall.get(), nullptr);
    world.Clear();
    Open(4, false);
    EXPECT_TRUE(Shown(tv->brokenGroup));
}

TEST_F(TvTest, ReopenedOnTheQuestionTheLineShowsAndNoBallFlies) {
    Open(3);
    EXPECT_TRUE(Shown(tv->qLine));
    // Unlike arriving from the ball game, opening straight on channel 3 launches nothing.
    EXPECT_EQ(tv->activeBall.get(), nullptr);
    // The slits fade while no ball flies.
    Frames(60);
    EXPECT_LT(tv->questionSpalte[0]->color.a, 0.2f);
}

// Counts only dots named "clone", so the template dot that the trail is copied from stays out of
// the number.
int Clones(World& w) {
    int n = 0;
    for (TvWaveDot* d : w.FindObjectsOfType<TvWaveDot>())
        if (d->gameObject()->name == "clone") ++n;
    return n;
}

TEST_F(TvTest, TheWaveTrailFadesOnTheBallGameAndStaysOnTheQuestion) {
    Open(2);
    TvBall* b = Ball();
    ASSERT_NE(b, nullptr);
    b->rb->velocity = {0, 0};
    // The ball is held still and taken out of the physics, so it cannot touch anything or leave
    // the screen while it lays its trail.
    b->rb->simulated = false;
    b->countdownToChange = -1;  // a wave from the next physics step on
    Frames(6);
    EXPECT_TRUE(b->isWave());
    int made = Clones(world);
    EXPECT_GT(made, 0);
    Destroy(tv->activeBall.get());
    // With the ball gone no new dots appear, so the ones left can be followed to their end.
    tv->activeBall = nullptr;
    Frames(3);
    TvWaveDot* some = nullptr;
    for (TvWaveDot* d : world.FindObjectsOfType<TvWaveDot>())
        if (d->gameObject()->name == "clone") some = d;
    ASSERT_NE(some, nullptr);
    EXPECT_LT(some->sprite->color.a, 0.5f);
    EXPECT_GT(some->sprite->color.a, 0.2f);  // 1/3 - 0.01 after three frames
    // With the three frames above, this makes kLifeFrames - 7 since the ball went, so the youngest
    // dots still live. Ten more make kLifeFrames + 3, past the life of the last one.
    Frames(TvWaveDot::kLifeFrames - 10);
    EXPECT_GT(Clones(world), 0);
    Frames(10);
    EXPECT_EQ(Clones(world), 0);

}

TEST_F(TvTest, TheTrailOfTheQuestionNeverFades) {
    Open(3);
    TvBall* tmpl = tv->qBall->GetComponent<TvBall>();
    ASSERT_NE(tmpl, nullptr);
    // No ball flies here to lay a trail, so a dot is copied by hand from the template ball and
    // named as the trail's dots are.
    GameObject* dot = Instantiate(tmpl->waveDot->gameObject(), tv->questionGroup->transform);
    dot->name = "clone";
    dot->SetActive(true);
    Frames(TvWaveDot::kLifeFrames + 20);
    ASSERT_FALSE(dot->isDestroyed());
    // The dot has not merely outlived kLifeFrames: on the question its age does not count at all.
    EXPECT_EQ(dot->GetComponent<TvWaveDot>()->lifeTime, 0);
}

TEST(TvFocusScript, InputScriptsTakeTheFocusAwayAndGiveItBack) {
    // A line holds the frame, the word focus and 0 for lost or 1 for regained; the value ends up
    // in x.
    InputScript s = InputScript::Parse("5 focus 0\n9 focus 1\n", "focus.txt");
    ASSERT_EQ(s.events().size(), 2u);
    EXPECT_EQ(s.events()[0].kind, InputEvent::Focus);
    EXPECT_EQ(s.events()[0].value.x, 0);
    EXPECT_EQ(s.events()[1].value.x, 1);
    // A missing value, a number other than 0 or 1, a word and an extra value are each refused with
    // an exception.
    for (const char* bad : {"3 focus", "3 focus 2", "3 focus yes", "3 focus 1 1"})
        EXPECT_THROW(InputScript::Parse(bad, "bad.txt"), InputScriptError) << bad;
    InputRecorder r;
    r.AddFocus(7, false);
    // The recorder writes the same form that the parser reads above.
    EXPECT_NE(r.text().find("7 focus 0"), std::string::npos);
}

}  // namespace
