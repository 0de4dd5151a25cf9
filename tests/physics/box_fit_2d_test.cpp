/*
 * Checks that a BoxCollider2D takes its first size and offset from the sprite its object already
 * shows, which is why the sprite is assigned before the collider is added.
 */
#include "physics_fixture.hpp"

#include "engine/render/sprites/sprite.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"

namespace {
class BoxFitTest : public PhysicsTest {};
}  // namespace

TEST_F(BoxFitTest, AnAddedBoxFitsTheSpriteAroundItsPivot) {
    Sprite picture;
    picture.rect = {0, 0, 200, 100};
    picture.pixelsPerUnit = 100;
    picture.pivot = {0.25f, 0};  // a quarter in from the left, on the bottom edge

    // 200 × 100 pixels at 100 per unit make 2 × 1 units. The centre lies (0.5 − 0.25) * 2 = 0.5
    // right of the pivot and 0.5 * 1 above it; mirroring turns the x offset to −0.5. Without a
    // sprite the box is a centred unit square.
    struct Case {
        const char* what;
        bool withSprite, flipX;
        Vector2 size, offset;
    } cases[] = {
        {"sprite", true, false, {2, 1}, {0.5f, 0.5f}},
        {"mirrored sprite", true, true, {2, 1}, {-0.5f, 0.5f}},
        {"no sprite", false, false, {1, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        GameObject* o = Object(c.what, {0, 0, 0});
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = c.withSprite ? &picture : nullptr;
        sr->flipX = c.flipX;
        auto* box = o->AddComponent<BoxCollider2D>();
        EXPECT_EQ(box->size, c.size) << c.what;
        EXPECT_EQ(box->offset, c.offset) << c.what;
        sr->sprite = nullptr;  // the picture lives on this stack frame only
    }
    // A size set by hand stays.
    GameObject* o = Object("sized", {0, 0, 0});
    o->AddComponent<SpriteRenderer>()->sprite = &picture;
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = {3, 3};
    EXPECT_EQ(box->size, Vector2(3, 3));
    // Cleared for the same reason as in the loop: the object outlives the local sprite.
    o->GetComponent<SpriteRenderer>()->sprite = nullptr;
}
