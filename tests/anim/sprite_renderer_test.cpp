// Clips drive the renderer's sprites through its listed fields, by name only.
#include "anim_fixture.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"

// No step is passed here, so the fixture's default applies. The first frame after Play samples the
// clip at 0 s and each later one moves 0.25 s on, so two frames show 0.25 s.
TEST_F(AnimTest, ClipsFadeAndSwapARealSprite) {
    GameObject* lamp = world.CreateObject("lamp");
    auto* sr = lamp->AddComponent<SpriteRenderer>();
    Animation* anim = Player(lamp, {Clip(R"({ "name": "swap", "length": 1, "curves": [
        { "property": "sprite", "keys": [[0, "demo/lamp"], [0.5, "demo/plant"]] },
        { "property": "alpha", "keys": [[0, 1], [1, 0]] },
        { "property": "SpriteRenderer.color.r", "interpolation": "stepped", "keys": [[0, 1], [0.5, 0.25]] } ] })")});
    anim->Play();
    Frames(2);
    ASSERT_NE(sr->sprite, nullptr);
    EXPECT_EQ(sr->sprite->resourceName(), "demo/lamp");
    EXPECT_EQ(sr->color, Color(1, 1, 1, 0.75f));
    Frames(1);
    ASSERT_NE(sr->sprite, nullptr);
    EXPECT_EQ(sr->sprite->resourceName(), "demo/plant");
    // At exactly 0.5 s the stepped red curve already holds its new key, 0.25, while the linear
    // alpha is halfway down at 0.5.
    EXPECT_EQ(sr->color, Color(0.25f, 1, 1, 0.5f));
}

TEST_F(AnimTest, DemoColourFadeDrivesTheSpriteColour) {
    GameObject* o = world.CreateObject("fade");
    auto* sr = o->AddComponent<SpriteRenderer>();
    Animation* anim = Player(o, {AnimationClip::Get("colour_fade")});
    anim->Play();
    // This frame samples the clip at its start, so the twelve quarter-second frames that follow
    // add up to exactly 3 s.
    Frames(1, 1.0f / 60);
    EXPECT_EQ(sr->color, Color(1.0f, 0.96f, 0.88f, 1.0f));
    Frames(12, 0.25f);  // 3 s: the far end of the ping-pong
    EXPECT_NEAR(sr->color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(sr->color.r, 0.8f, 1e-4f);
    Frames(12, 0.25f);  // and back
    EXPECT_NEAR(sr->color.a, 1.0f, 1e-4f);
}
