// Hinged parts: the finger swings them, the threshold decides on release, they click,
// creak, report open through their thing's state, and close on request or when the
// player is back in the room.
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "drag_fixture.hpp"

namespace {
constexpr float kPx = 1.0f / 1280;

int Clicks() {
    int n = 0;
    for (const Log::Line& line : Log::Captured())
        if (line.level == Log::Level::Debug && line.subsystem == "FRAME" && line.message == "v selection") ++n;
    return n;
}
}  // namespace

class AufklappTest : public DragTest {
protected:
    void OpenDoor() {
        Open();
        door = Of<AufklappScript>("door");
        thing = Of<ThingScript>("door");
        ASSERT_NE(door, nullptr);
    }
    // Grabs the part, puts it at `angle` under the finger and lets go.
    void ReleaseAt(float angle) {
        Vector2 p = At(door->gameObject());
        Frame({{'d', p}});
        door->releaseAngle = angle;
        Frame({{'m', p}});
        EXPECT_FLOAT_EQ(door->actualAngle, angle);  // held, it follows exactly
        Release(p);
    }
    Ref<AufklappScript> door;
    Ref<ThingScript> thing;
};

TEST_F(AufklappTest, TheThresholdDecidesOnRelease) {
    struct Case {
        bool startsOpen;
        float releasedAt;
        bool endsOpen;
    } cases[] = {{false, 39, false}, {false, 41, true}, {true, 51, true}, {true, 49, false}, {false, 90, true}, {true, 5, false}};
    for (const Case& c : cases) {
        OpenDoor();
        if (c.startsOpen) {
            door->SetActualAngle(90);
            Frames(2);
            ASSERT_TRUE(door->isOpen);
        }
        ReleaseAt(c.releasedAt);
        Frames(11);  // a swing takes `slowness` frames
        EXPECT_FLOAT_EQ(door->actualAngle, c.endsOpen ? 90 : 0) << c.startsOpen << " " << c.releasedAt;
        EXPECT_EQ(door->isOpen, c.endsOpen);
        EXPECT_EQ(thing->state, c.endsOpen ? 1 : 0);
        TearDown();
        SetUp();
    }
}

TEST_F(AufklappTest, TheSwingAfterReleaseIsASmoothStepOverSlownessFrames) {
    OpenDoor();
    ReleaseAt(60);  // the release frame already swings a tenth
    EXPECT_NEAR(door->actualAngle, Mathf::SmoothStep(60, 90, 0.1f), 1e-3);
    Frames(4);
    EXPECT_NEAR(door->actualAngle, 75, 1e-3);  // half way after 5 of 10
    Frames(5);
    EXPECT_FLOAT_EQ(door->actualAngle, 90);
}

TEST_F(AufklappTest, NoSwingTimeSnapsAtOnce) {
    OpenDoor();
    door->slowness = 0;
    door->SetActualAngle(60);
    Frame();
    EXPECT_FLOAT_EQ(door->actualAngle, 90);
}

TEST_F(AufklappTest, GrabbingAClosedPartOpensItToFiveAndALockedOneStaysPut) {
    OpenDoor();
    Vector2 p = At(door->gameObject());
    Frame({{'d', p}});
    EXPECT_FLOAT_EQ(door->releaseAngle, 5);
    EXPECT_TRUE(door->beganTouch);
    Frame({{'m', p}});
    EXPECT_FLOAT_EQ(door->actualAngle, 5);
    EXPECT_EQ(thing->state, 0);
    Release(p);
    Frames(12);
    EXPECT_FLOAT_EQ(door->actualAngle, 0);

    TearDown();
    SetUp();
    OpenDoor();
    door->isLocked = true;
    p = At(door->gameObject());
    Drag(p, {-20 * kPx, 0}, 5);
    EXPECT_FALSE(door->beganTouch);
    EXPECT_FLOAT_EQ(door->actualAngle, 0);
    EXPECT_FLOAT_EQ(door->actualThreshold, 40);  // set on every grab, locked or not
}

TEST_F(AufklappTest, TheFingerSwingsThePartAcrossItsHingeWithinItsRange) {
    OpenDoor();
    Vector2 p = At(door->gameObject());
    Frame({{'d', p}});
    // Ten units from the camera a pixel is worth 20·perspectiveF·screenF degrees, times 0.9..1.2.
    float perPixel = 20 * PerPixel();
    Frame({{'m', p + Vector2{-10 * kPx, 0}}});
    float turned = door->releaseAngle - 5;
    EXPECT_GE(turned, 0.9f * 10 * perPixel - 1e-3f);
    EXPECT_LE(turned, 1.2f * 10 * perPixel + 1e-3f);
    EXPECT_FLOAT_EQ(door->actualAngle, door->releaseAngle);
    // A vertical move does not turn a part on a vertical hinge.
    float before = door->releaseAngle;
    Frame({{'m', p + Vector2{-10 * kPx, 0.05f}}});
    EXPECT_FLOAT_EQ(door->releaseAngle, before);
    // Far to the left it stops fully open; while held its thing does not report open.
    for (int i = 2; i <= 30; ++i) Frame({{'m', p + Vector2{-10 * kPx * float(i), 0.05f}}});
    EXPECT_FLOAT_EQ(door->actualAngle, 90);
    EXPECT_TRUE(door->isOpen);
    EXPECT_EQ(thing->state, 0);
    // Back the other way it stops shut, not below.
    for (int i = 1; i <= 40; ++i) Frame({{'m', p + Vector2{10 * kPx * float(i), 0.05f}}});
    EXPECT_FLOAT_EQ(door->actualAngle, 0);
    Release(p);
    Frames(2);
    EXPECT_EQ(thing->state, 0);
}

TEST_F(AufklappTest, ItClicksEveryFiveDegrees) {
    OpenDoor();
    Log::StartCapture();
    door->SetActualAngle(4);
    Frames(12);  // 4 from the last click at 0: no click, and it swings back shut
    EXPECT_EQ(Clicks(), 0);
    door->SetActualAngle(60);
    int clicks = 0;
    for (int i = 0; i < 12; ++i) {
        float lastKlack = door->lastKlack;
        Frame();
        // A click exactly when the part has turned more than 5 degrees from the last one.
        bool due = std::fabs(door->actualAngle - lastKlack) > 5;
        clicks += due;
        EXPECT_EQ(Clicks(), clicks) << i;
        EXPECT_FLOAT_EQ(door->lastKlack, due ? door->actualAngle : lastKlack) << i;
    }
    EXPECT_GE(clicks, 4);  // 0 → 60 at once, then the swing on to 90
}

TEST_F(AufklappTest, TheCreakLoopsAndFollowsTheSpeedOfTheSwing) {
    OpenDoor();
    AudioSource* creak = door->audioSource;
    ASSERT_NE(creak, nullptr);
    EXPECT_TRUE(creak->loop);
    EXPECT_TRUE(creak->isPlaying());
    ASSERT_NE(creak->clip, nullptr);
    EXPECT_EQ(creak->clip, AudioClip::Get("creak"));
    EXPECT_FLOAT_EQ(creak->volume, 0);  // silent at rest
    door->SetActualAngle(50);
    float last = door->actualAngle;
    Frame();
    float step = door->actualAngle - last;
    EXPECT_NEAR(creak->volume, Mathf::Clamp01(0.2f * std::fabs(step)), 1e-4);
    EXPECT_NEAR(creak->pitch, 1 + 0.1f * door->actualAngle / 90, 1e-4);
    // At rest it fades by at most 0.1 a frame, down to silence; the loop keeps running.
    Frames(10);
    float v = creak->volume;
    Frame();
    EXPECT_NEAR(creak->volume, std::max(0.0f, v - 0.1f), 1e-4);
    Frames(12);
    EXPECT_FLOAT_EQ(creak->volume, 0);
    EXPECT_TRUE(creak->isPlaying());
    EXPECT_NEAR(creak->pitch, 1.1f, 1e-4);  // fully open
    // audioPitch 0 adds no player at all.
    EXPECT_EQ(Of<AufklappScript>("lid")->audioSource, nullptr);
    EXPECT_EQ(Part("lid")->GetComponent<AudioSource>(), nullptr);
}

TEST_F(AufklappTest, ThePoseTurnsAndSquashesAcrossTheHinge) {
    Open();
    auto* lid = Of<AufklappScript>("lid");
    auto* door = Of<AufklappScript>("door");
    lid->threshold = lid->actualThreshold = 2;  // so that −2 counts as open
    lid->SetActualAngle(-2);
    door->SetActualAngle(90);
    Frames(12);
    EXPECT_FLOAT_EQ(lid->actualAngle, -90);
    Transform* l = lid->transform();
    EXPECT_NEAR(Mathf::DeltaAngle(l->localEulerAngles().x, 90), 0, 0.05);  // x 90 lies on the Euler pole
    EXPECT_NEAR(l->localScale.x, 1, 1e-5);
    EXPECT_NEAR(l->localScale.y, 0.6f, 1e-5);  // Lerp(1, 1 − |sin 90°|, 0.4)
    Transform* d = door->transform();
    EXPECT_NEAR(Mathf::DeltaAngle(d->localEulerAngles().y, 90), 0, 1e-3);
    EXPECT_NEAR(d->localScale.x, 0.6f, 1e-5);
    EXPECT_NEAR(d->localScale.y, 1, 1e-5);
    EXPECT_EQ(lid->GetComponent<ThingScript>()->state, 1);
}

TEST_F(AufklappTest, APartOpeningDownwardSnapsByItsOwnThreshold) {
    // SetActualAngle(−2) opens a lid whose threshold is 2 or less and shuts any other.
    for (float threshold : {1.0f, 2.0f, 3.0f, 40.0f}) {
        Open();
        auto* lid = Of<AufklappScript>("lid");
        lid->threshold = lid->actualThreshold = threshold;
        lid->SetActualAngle(-2);
        Frames(12);
        EXPECT_FLOAT_EQ(lid->actualAngle, threshold <= 2 ? -90 : 0) << threshold;
        TearDown();
        SetUp();
    }
}

TEST_F(AufklappTest, CloseSwingsShutFromWhereverThePartIs) {
    OpenDoor();
    door->SetActualAngle(90);
    Frames(2);
    ASSERT_EQ(thing->state, 1);
    door->Close();
    EXPECT_TRUE(door->closedByForeignForce);
    Frame();
    EXPECT_LT(door->actualAngle, 90);
    EXPECT_EQ(thing->state, 0);
    Frames(9);
    EXPECT_FLOAT_EQ(door->actualAngle, 0);
    Frame();
    EXPECT_FALSE(door->closedByForeignForce);
    EXPECT_FLOAT_EQ(door->releaseAngle, 0);
}

TEST_F(AufklappTest, AnAutoClosingPartShutsWheneverThePlayerIsBackInTheRoom) {
    Load("drag/room.json");
    Frames(2);
    auto* flap = world.Find("room/wall a/flap", true)->GetComponent<AufklappScript>();
    EXPECT_TRUE(flap->closeBcosHome);
    // In the room it cannot stay open.
    flap->SetActualAngle(90);
    Frames(12);
    EXPECT_FLOAT_EQ(flap->actualAngle, 0);
    // With a close-up open it may.
    nurse->ShowDetail(Thing("room/wall a/box"), 1, true);
    Frame();
    EXPECT_FALSE(flap->closeBcosHome);
    flap->SetActualAngle(90);
    Frames(12);
    EXPECT_FLOAT_EQ(flap->actualAngle, 90);
    // Closing the view swings it shut from where it is.
    nurse->HideDetail();
    for (int i = 0; i < 60 && Nurse::detailLayer != 0; ++i) Frame();
    ASSERT_EQ(Nurse::detailLayer, 0);
    Frame();
    EXPECT_TRUE(flap->closeBcosHome);
    EXPECT_FLOAT_EQ(flap->releaseAngle, 90);
    Frames(10);
    EXPECT_FLOAT_EQ(flap->actualAngle, 0);
}

TEST_F(AufklappTest, TheSideFacingTheCameraIsShown) {
    OpenDoor();
    auto* front = Of<SpriteRenderer>("door/front");
    auto* back = Of<SpriteRenderer>("door/back");
    // The door stands right of the camera: its back turns toward it past about 112 degrees.
    struct Case {
        float angle;
        bool backShown;
    } cases[] = {{0, false}, {90, false}, {110, false}, {115, true}, {150, true}, {180, true}};
    for (const Case& c : cases) {
        // Fully open at the angle of the case, so that it rests there.
        door->maxAngle = c.angle > 0 ? c.angle : 90;
        door->SetActualAngle(c.angle);
        Frames(2);
        ASSERT_NEAR(door->actualAngle, c.angle, 1e-3);
        EXPECT_EQ(back->enabled(), c.backShown) << c.angle;
        EXPECT_EQ(front->enabled(), !c.backShown) << c.angle;
    }
}

TEST_F(AufklappTest, EnablingAgainForgetsTheSwing) {
    OpenDoor();
    door->SetActualAngle(70);
    door->releaseF = 0.5f;
    door->SetEnabled(false);
    door->SetEnabled(true);
    EXPECT_FLOAT_EQ(door->releaseF, 0);
    EXPECT_FLOAT_EQ(door->releaseAngle, 0);
}

TEST_F(AufklappTest, TheStateReportCountsThePartsStandingOpen) {
    auto openDoors = [] {
        nlohmann::json state;
        Statics::Report(state);
        return state.at("AufklappScript.openDoors").get<int>();
    };
    OpenDoor();
    auto* lid = Of<AufklappScript>("lid");
    Frame();
    EXPECT_EQ(openDoors(), 0);
    door->SetActualAngle(90);
    lid->SetActualAngle(-30);  // short of its threshold: it falls shut
    Frames(12);
    EXPECT_EQ(openDoors(), 1);
    lid->SetActualAngle(-90);
    Frames(2);
    EXPECT_EQ(openDoors(), 2);
}
