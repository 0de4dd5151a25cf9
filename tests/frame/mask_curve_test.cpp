// The close-up's opening and closing, frame by frame: the circle grows from the
// tapped spot with an ease in and out, the content grows from 85 % and travels
// from half way, and the room's darkness fades out by half open.
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame_fixture.hpp"

namespace {
// The lamp stands off centre in both axes, so the mask's travel shows in x and y.
const Vector3 kLampAt{-4, 1.5f, 10};

// Computed from the growth rules with F = frame / 30 and s(a, b, t) the ease
// a + (b − a)·t²(3 − 2t): mask scale s(0, 3.5, F); content scale 0.85 + 0.15·mask/3.5;
// mask at (s(−4, 0, F), s(1.5, 0, F)); content at (s(−4, 0, ½ + ½F), s(1.5, 0, ½ + ½F));
// darkness alpha 2(1 − F) − 1.
struct Opening {
    int frame;
    float mask, content, maskX, maskY, contentX, contentY, darkness;
};
const Opening kOpening[] = {
    {1, 0.01141f, 0.85049f, -3.98696f, 1.49511f, -1.90004f, 0.71251f, 0.93333f},
    {5, 0.25926f, 0.86111f, -3.70370f, 1.38889f, -1.50463f, 0.56424f, 0.66667f},
    {10, 0.90741f, 0.88889f, -2.96296f, 1.11111f, -1.03704f, 0.38889f, 0.33333f},
    {15, 1.75000f, 0.92500f, -2.00000f, 0.75000f, -0.62500f, 0.23438f, 0.00000f},
    {20, 2.59259f, 0.96111f, -1.03704f, 0.38889f, -0.29630f, 0.11111f, -0.33333f},
    {25, 3.24074f, 0.98889f, -0.29630f, 0.11111f, -0.07870f, 0.02951f, -0.66667f},
    {29, 3.48859f, 0.99951f, -0.01304f, 0.00489f, -0.00330f, 0.00124f, -0.93333f},
};
// Closing, F = 1 − frame / 30: the same scales back down, nothing travels, the darkness returns.
struct Closing {
    int frame;
    float mask, content, darkness;
};
const Closing kClosing[] = {
    {1, 3.48859f, 0.99951f, -0.93333f}, {10, 2.59259f, 0.96111f, -0.33333f}, {15, 1.75000f, 0.92500f, 0.00000f},
    {20, 0.90741f, 0.88889f, 0.33333f}, {29, 0.01141f, 0.85049f, 0.93333f},
};
constexpr float kTol = 2e-4f;
}  // namespace

TEST_F(FrameTest, TheMaskFollowsItsCurveFrameByFrame) {
    Load();
    Frames(2);
    ThingScript* lamp = Thing("room/wall a/lamp");
    lamp->transform()->SetPosition(kLampAt);
    Frame();
    Vector3 screen = Camera::main()->WorldToScreenPoint(kLampAt);
    Vector2 at{screen.x / 1280, screen.y / 720};
    Transform* mask = nurse->detailGroupMask->transform;
    SpriteRenderer* darkness = world.Find("room/wall a/darkness")->GetComponent<SpriteRenderer>();

    Frame({{'d', at}});
    Frame({{'u', at}});  // opening frame 1
    ASSERT_EQ(Nurse::detailLayer, 1);
    Transform* content = nurse->activeDetail->transform;
    int frame = 1;
    for (const Opening& o : kOpening) {
        while (frame < o.frame) {
            Frame();
            ++frame;
        }
        SCOPED_TRACE("opening frame " + std::to_string(o.frame));
        EXPECT_NEAR(mask->localScale.x, o.mask, kTol);
        EXPECT_NEAR(mask->localScale.y, o.mask, kTol);
        EXPECT_NEAR(content->localScale.x, o.content, kTol);
        EXPECT_NEAR(mask->localPosition.x, o.maskX, kTol);
        EXPECT_NEAR(mask->localPosition.y, o.maskY, kTol);
        EXPECT_NEAR(content->localPosition.x, o.contentX, kTol);
        EXPECT_NEAR(content->localPosition.y, o.contentY, kTol);
        EXPECT_NEAR(darkness->color.a, o.darkness, kTol);
        EXPECT_TRUE(Nurse::isAnimatingMask);
    }
    Frame();  // 30: fully open, the mask no longer clips
    EXPECT_FALSE(Nurse::isAnimatingMask);
    EXPECT_FLOAT_EQ(mask->localScale.x, 100);
    EXPECT_EQ(mask->localPosition, Vector3{});
    EXPECT_EQ(content->localPosition, Vector3{});
    EXPECT_NEAR(darkness->color.a, -1, kTol);

    nurse->HideDetail();
    frame = 0;
    for (const Closing& c : kClosing) {
        while (frame < c.frame) {
            Frame();
            ++frame;
        }
        SCOPED_TRACE("closing frame " + std::to_string(c.frame));
        EXPECT_NEAR(mask->localScale.x, c.mask, kTol);
        EXPECT_NEAR(content->localScale.x, c.content, kTol);
        EXPECT_EQ(mask->localPosition, Vector3{});
        EXPECT_EQ(content->localPosition, Vector3{});
        EXPECT_NEAR(darkness->color.a, c.darkness, kTol);
        EXPECT_TRUE(nurse->detailGroup->activeSelf());
    }
    Frame();  // 30: closed
    EXPECT_FALSE(nurse->detailGroup->activeSelf());
    EXPECT_FALSE(Nurse::isAnimatingMask);
    EXPECT_NEAR(darkness->color.a, 1, kTol);
}

// On a tablet the room, and with it the groups, stand off the screen's centre:
// the circle starts at the thing, measured from its group.
TEST_F(FrameTest, TheSecondLayersMaskGrowsFromItsThingOnTheSameCurve) {
    Device::screenWidth = 1024;
    Device::screenHeight = 768;
    Load();
    Frames(2);
    nurse->ShowDetail(Thing("room/wall a/shelf"), 1, true);
    Frame();
    ThingScript* box = nurse->activeDetail->transform->Find("box")->gameObject()->GetComponent<ThingScript>();
    Vector3 boxAt = box->transform()->position();
    nurse->ShowDetail(box, 2);
    Transform* mask = nurse->detail2GroupMask->transform;
    Vector3 g = nurse->detail2Group->transform->localPosition;
    ASSERT_NEAR(g.x, 3, 1e-4);
    auto ease = [](float a, float b, float t) { return a + (b - a) * t * t * (3 - 2 * t); };
    for (int k = 1; k <= 29; ++k) {
        Frame();
        if (k % 7 != 1) continue;
        float F = float(k) / 30;
        SCOPED_TRACE("frame " + std::to_string(k));
        EXPECT_NEAR(mask->localScale.x, ease(0, 3.5f, F), kTol);
        EXPECT_NEAR(nurse->activeDetail2->transform->localScale.x, 0.85f + 0.15f * ease(0, 1, F), kTol);
        EXPECT_NEAR(mask->localPosition.x, ease(boxAt.x - g.x, 0, F), kTol);
        EXPECT_NEAR(nurse->activeDetail2->transform->localPosition.x, ease(boxAt.x, 0, 0.5f + 0.5f * F), kTol);
    }
    Frame();
    EXPECT_FLOAT_EQ(mask->localScale.x, 100);
}
