// The dice tray as the game ships it (Details/Wuerfel): how the tilt becomes the push, the
// reference that follows a strong tilt, the walls that stop the push outwards, the faces
// that fade in as a die rolls, where a die may lock, a solved start, and the dice that the
// tray keeps whatever the input does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/audio_source.hpp"
#include "engine/core/frame_loop.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/statics.hpp"
#include "engine/physics/3d/physics_3d.hpp"
#include "engine/physics/3d/rigidbody.hpp"
#include "engine/platform/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "persistence/progress/progress.hpp"
#include "puzzles/dice/dice.hpp"
#include "puzzles/dice/dice_controller.hpp"

namespace {
// Runs the shipped tray in a bare world that holds a camera, so the tests see the real dice, walls
// and physics. Open builds the tray and waits one frame; a test then puts dice, velocities or tilt
// where it wants them and lets whole frames run before it looks. Progress, Nurse and Input are
// statics that outlive a world, so SetUp resets them first and a test that needs an earlier state
// sets it before Open.
class DiceTrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Statics::ResetAll();
        Log::StartCapture();
        Nurse::detailLayer = 1;
        SceneLoader::LoadSceneText(R"({ "name": "dice", "objects": [ { "name": "cam", "components": [ { "type": "Camera" } ] } ] })",
                                   "dice");
    }
    void TearDown() override {
        // The world goes while the log is still captured, so whatever its objects log on their way
        // out stays in the capture.
        world.Clear();
        Log::StopCapture();
    }
    void Open() {
        GameObject* tmpl = Resources::LoadTemplate("Details/Wuerfel");
        ASSERT_NE(tmpl, nullptr);
        view = Instantiate(tmpl);
        view->transform->localPosition = {0, 0, 10};
        view->SetActive(true);
        // The frame comes before the tray is handed on, so what the dice and the controller set up
        // in their first frame is in place when a test starts to change it.
        Frames(1);
        tray = view->GetComponent<DiceController>();
        ASSERT_NE(tray, nullptr);
        ASSERT_EQ(tray->diceDice.size(), 3u);
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) FrameLoop::RunFrame(dt);
    }
    Dice* Die(int i) { return tray->diceDice[size_t(i)]; }
    // Lays a die at a tray position with its target side towards the viewer, resting.
    void LayWinning(Dice* d, float x, float y) {
        // The z of the start position is kept: it is the height at which the die rests on the
        // floor, so the physics has no drop to play out.
        d->transform()->localPosition = {x, y, d->startPosition.z};
        d->transform()->SetLocalEulerAngles(d->winRotation);
    }
    World world;
    // Both point at objects that belong to the world; they are good until the view is destroyed or
    // the world cleared.
    GameObject* view = nullptr;
    DiceController* tray = nullptr;
};
}  // namespace

TEST_F(DiceTrayTest, EachDieLaidAtItsWinRotationShowsItsPawSideAndLocksThere) {
    Open();
    for (int i = 0; i < 3; ++i) {
        Dice* d = Die(i);
        // Checked before the die is turned, so the lock further down can come from nothing but the
        // laying.
        EXPECT_FALSE(d->TargetFacesViewer()) << d->gameObject()->name << " starts on its target side";
        // The dice go to x -3, 0 and 3, far enough apart not to push each other off their sides.
        // No frame runs before the next check: the facing is worked out from the transform as it
        // is now.
        LayWinning(d, -3.0f + 3.0f * float(i), 0);
        EXPECT_TRUE(d->TargetFacesViewer()) << d->gameObject()->name;
    }
    Frames(2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Die(i)->isOnRightSide) << Die(i)->gameObject()->name;
        // A locked die is kinematic, so neither tilt nor collisions can roll it off its target
        // side again.
        EXPECT_TRUE(Die(i)->GetComponent<Rigidbody>()->isKinematic);
        EXPECT_TRUE(Log::Has(Log::Level::Debug, "GAME", "lock cube " + Die(i)->gameObject()->name));
    }
    EXPECT_TRUE(Progress::diceOnRightSides);
}

TEST_F(DiceTrayTest, ADieOnItsPawSideOutsideTheBoundsDoesNotLockAndChangesNothing) {
    Open();
    Dice* d = Die(2);
    // Against the right wall: its middle just past the tray's bound.
    LayWinning(d, d->borders.x + 0.08f, 0);
    // Two frames, so that a message written per frame would be counted twice and fail the check
    // below.
    Frames(2);
    EXPECT_TRUE(d->TargetFacesViewer());
    EXPECT_FALSE(d->isOnRightSide);
    EXPECT_FALSE(d->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_EQ(Log::Count(Log::Level::Debug, "GAME", "nah"), 1);  // said once, not every frame
    EXPECT_FALSE(Progress::diceOnRightSides);
}

TEST_F(DiceTrayTest, TheTiltPushesEveryWayButOutwardsPastAWall) {
    Open();
    const float b = tray->borders.x;
    // Gravity runs from 0 to 1 with 0.5 as level, and the force is (gravity - 0.5) * 20: 0.75
    // gives 5, 1 gives 10, 0 gives -10. Past a wall the part that points outwards becomes 0, while
    // the part that points back in keeps its full strength.
    struct Case {
        float x, gravityX, forceX;
    } cases[] = {
        {0, 1, 10},         {0, 0, -10},       {0, 0.5f, 0},     {0, 0.75f, 5},
        {b + 0.05f, 1, 0},  {b + 0.05f, 0, -10},  // pressed against the right wall: pushed back only
        {-b - 0.05f, 0, 0}, {-b - 0.05f, 1, 10},  // the left wall the same
    };
    for (const Case& c : cases) {
        // The y stays level at 0.5, so a force along y would mean that the axes got mixed.
        tray->gravity = {c.gravityX, 0.5f};
        Vector3 f = tray->ForceAt({c.x, 0, 0});
        EXPECT_FLOAT_EQ(f.x, c.forceX) << "x " << c.x << " gravity " << c.gravityX;
        EXPECT_FLOAT_EQ(f.y, 0);
    }
    tray->gravity = {0.5f, 1};
    EXPECT_FLOAT_EQ(tray->ForceAt({0, tray->borders.y + 0.05f, 0}).y, 0);
    tray->gravity = {0.5f, 0};
    EXPECT_FLOAT_EQ(tray->ForceAt({0, tray->borders.y + 0.05f, 0}).y, -10);
}

TEST_F(DiceTrayTest, TheReferenceFollowsAStrongTiltAndABrokenReadingIsDropped) {
    Open();
    // With the reference at zero the arithmetic is plain: gravity is 0.5 plus reading minus
    // reference, held between 0 and 1. So 0.3 gives 0.8 and -0.2 gives 0.3, and neither is far
    // enough from the reference to move it.
    tray->startAcceleration = {0, 0};
    tray->Tilt({0.3f, -0.2f, -0.9f});
    EXPECT_FLOAT_EQ(tray->gravity.x, 0.8f);
    EXPECT_FLOAT_EQ(tray->gravity.y, 0.3f);
    // 1.4 beyond the reference: the push is a full tilt's, and the reference comes along.
    tray->Tilt({1.4f, -2, 0});
    EXPECT_FLOAT_EQ(tray->gravity.x, 1);
    EXPECT_FLOAT_EQ(tray->gravity.y, 0);
    EXPECT_FLOAT_EQ(tray->startAcceleration.x, 0.9f);
    EXPECT_FLOAT_EQ(tray->startAcceleration.y, -1.5f);
    // The same reading again must change nothing: 1.4 - 0.9 is now exactly 0.5, still a full push,
    // and the reference has no further to go.
    tray->Tilt({1.4f, -2, 0});
    EXPECT_FLOAT_EQ(tray->gravity.x, 1);
    EXPECT_FLOAT_EQ(tray->gravity.y, 0);
    tray->Tilt({0.9f, -1.5f, 0});  // back to the new level
    EXPECT_FLOAT_EQ(tray->gravity.x, 0.5f);
    EXPECT_FLOAT_EQ(tray->gravity.y, 0.5f);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // One broken component drops the whole reading. Were the good half used, the y of 0 here would
    // drag the reference from -1.5 to -0.5, and the x of 0 in the next reading would turn
    // gravity.x from 0.5 to 0; the two checks below would catch either.
    tray->Tilt({nan, 0, -1});
    tray->Tilt({0, inf, -1});
    EXPECT_FLOAT_EQ(tray->gravity.x, 0.5f);
    EXPECT_FLOAT_EQ(tray->startAcceleration.y, -1.5f);
    // The sensor's reading never becomes one either.
    Input::acceleration = {0.1f, 0, -1};
    Input::SetAcceleration({nan, 0, -1});
    EXPECT_FLOAT_EQ(Input::acceleration.x, 0.1f);
}

TEST_F(DiceTrayTest, OnlyTheFirstSideShowsUntilTheDieHasRolledAbout077) {
    Open();
    Dice* d = Die(0);
    Frames(1);
    for (const Ref<SpriteRenderer>& face : d->faces)
        if (face.get() != d->firstSide.get()) {
            EXPECT_NEAR(face->color.a, 0, 1e-3) << face->gameObject()->name;
        }
    EXPECT_FLOAT_EQ(d->firstSide->color.a, 1);
    // Moved 0.4: about half revealed.
    d->transform()->localPosition += Vector3{0.4f, 0, 0};
    // Standing still, the die adds next to nothing of its own to the 0.4 it was moved: 0.4 / 0.77
    // is 0.52.
    d->GetComponent<Rigidbody>()->velocity = {};
    Frames(1);
    EXPECT_NEAR(d->revealF, 0.52f, 0.05f);
    // The second move goes along y on purpose. The travelled way adds up to 0.8, which is past
    // 0.77, while the straight distance from the start is just 0.57 and would leave the die at
    // about 0.73.
    d->transform()->localPosition += Vector3{0, 0.4f, 0};
    Frames(1);
    EXPECT_GE(d->revealF, 0.99f);
}

TEST_F(DiceTrayTest, FacesTurnedAwayAreNotDrawnAndTheNearerOnesDrawOnTop) {
    Open();
    Dice* d = Die(2);
    d->transform()->SetLocalEulerAngles({20, -30, 0});
    // Kinematic, so that gravity can't turn the die out of this pose before the frame is drawn.
    d->GetComponent<Rigidbody>()->isKinematic = true;
    Frames(1);
    int drawn = 0;
    for (const Ref<SpriteRenderer>& face : d->faces) drawn += face->enabled();
    // A viewer outside a cube sees three of its faces at most, and this slant shows at least two.
    EXPECT_GE(drawn, 2);
    EXPECT_LE(drawn, 3);
    // The target (the back, 5) looks away; of two drawn faces the nearer one draws on top.
    const Vector3 eye = Camera::main()->transform()->position();
    // Compares the drawn faces pair by pair in both directions. The 0.05 leaves faces at nearly
    // the same distance without a required order, and keeps a face from being compared with
    // itself.
    for (const Ref<SpriteRenderer>& face : d->faces) {
        if (face->gameObject()->name == "side 5") {
            EXPECT_FALSE(face->enabled());
        }
        for (const Ref<SpriteRenderer>& other : d->faces)
            if (face->enabled() && other->enabled() &&
                Vector3::Distance(eye, face->transform()->position()) + 0.05f <
                    Vector3::Distance(eye, other->transform()->position())) {
                EXPECT_GT(face->sortingOrder, other->sortingOrder)
                    << face->gameObject()->name << " over " << other->gameObject()->name;
            }
    }
}

TEST_F(DiceTrayTest, ADieLostThroughTheFloorOrFlungOutComesBackIntoTheTray) {
    Open();
    struct Case {
        const char* what;
        Vector3 at, velocity;
        float stall;
    } cases[] = {
        {"through the floor", {0, 0, 9}, {0, 0, 4}, 1.0f / 60},
        {"flung far out", {40, -3, 0}, {900, 0, 0}, 1.0f / 60},
        {"not a number", {std::numeric_limits<float>::quiet_NaN(), 0, 0}, {}, 1.0f / 60},
        {"fast, over a stall of a second", {0, 0, 0.75f}, {0, 3000, -2000}, 1.0f},
    };
    for (const Case& c : cases) {
        Dice* d = Die(1);
        auto* rb = d->GetComponent<Rigidbody>();
        d->transform()->localPosition = c.at;
        rb->velocity = c.velocity;
        // The first frame takes the case's own length, since a long step is where a fast die gets
        // past the walls: at 3000 units a second it would travel 3000 units in one stall. The 30
        // normal frames after it give the die half a second to be back.
        Frames(1, c.stall);
        Frames(30);
        Vector3 p = d->transform()->localPosition;
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << c.what;
        EXPECT_LE(std::fabs(p.x), d->borders.x + 1) << c.what;
        EXPECT_LE(std::fabs(p.y), d->borders.y + 1) << c.what;
        EXPECT_NEAR(p.z, d->startPosition.z, 1.6f) << c.what;
    }
}

TEST_F(DiceTrayTest, AfterASolvedGameTheDiceStartOnTheirPawSidesAndNeverLockAgain) {
    // Set before Open, because the dice choose their starting side from it when they start.
    Progress::diceOnRightSides = true;
    Open();
    Frames(2);
    for (int i = 0; i < 3; ++i) {
        Dice* d = Die(i);
        EXPECT_TRUE(d->avoidLockingCubes);
        EXPECT_TRUE(d->TargetFacesViewer()) << d->gameObject()->name;
        EXPECT_EQ(d->firstSide->gameObject(), d->targetSide.get());
        // The dice lie target side up for two frames, which is enough to lock them in an unsolved
        // game, so it is avoidLockingCubes that keeps them free here.
        EXPECT_FALSE(d->isOnRightSide);
        EXPECT_FALSE(d->GetComponent<Rigidbody>()->isKinematic);
    }
}

TEST_F(DiceTrayTest, TheTrayPullsTowardsItsFloorWhileOpenAndGivesTheGravityBack) {
    Vector3 before = Physics::gravity;
    Open();
    EXPECT_GT(Physics::gravity.z, 0);
    Destroy(view);
    // The destruction takes effect in the course of a frame, so the gravity is compared after one
    // has run.
    Frames(1);
    EXPECT_EQ(Physics::gravity, before);
}

TEST_F(DiceTrayTest, ARollingDieKnocksWhereItHitsAndAnUntouchedOneIsSilent) {
    Open();
    for (float reveal : {0.0f, 0.5f}) {
        Dice* d = Die(0);
        // Set by hand, so that the very same drop is made by a die that counts as unrolled and by
        // one that counts as half revealed.
        d->revealF = reveal;
        // An empty clip marks that no knock has played yet; it also clears what an earlier landing
        // may have left.
        d->audioSource->clip = nullptr;
        // Dropped onto the felt from a little above it.
        d->transform()->localPosition = d->startPosition - Vector3{0, 0, 0.6f};
        // The floor lies towards +z. At 2 units a second the 0.6 takes 0.3 seconds, or 18 frames,
        // even without the pull, so 20 frames include the landing.
        d->GetComponent<Rigidbody>()->velocity = {0, 0, 2};
        Frames(20);
        if (reveal == 0) {
            EXPECT_EQ(d->audioSource->clip, nullptr) << "a die that has not rolled yet knocked";
            continue;
        }
        ASSERT_NE(d->audioSource->clip, nullptr) << "no knock";
        EXPECT_NE(std::find(d->clips.begin(), d->clips.end(), d->audioSource->clip), d->clips.end());
        EXPECT_GT(d->audioSource->volume, 0.2f);
    }
}
