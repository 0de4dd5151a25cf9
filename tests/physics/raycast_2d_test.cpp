/*
 * Casts 3D rays at 2D colliders and checks which ones are hit and in what order. Each test places
 * objects at chosen depths in the fixture's world, casts through Physics2D without running a
 * frame, and mostly compares the hit names that Names collects. The cases cover depth order,
 * switched-off objects, turned planes, scale and offset, and colliders loaded from scene text.
 */
#include "physics_fixture.hpp"

#include "engine/core/scene/scene_loader.hpp"

namespace {
// Keeps the order of the hits, so comparing its result checks the sorting as well as the set of
// colliders.
std::vector<std::string> Names(const std::vector<Collider2D*>& hits) {
    std::vector<std::string> r;
    for (Collider2D* c : hits) r.push_back(c->gameObject()->name);
    return r;
}

class RaycastTest : public PhysicsTest {};

// A camera at z = -10 looking along +z through the origin.
constexpr Vector3 kEye{0, 0, -10}, kForward{0, 0, 1};
}  // namespace

// The objects are created out of depth order, so creation order cannot pass for nearest first. The
// L's arms cover x from -1 to -0.5 and y from -1 to -0.5; the ray at (0, 0) misses both, though it
// lies inside the L's convex hull, so a test against the hull would wrongly report it.
TEST_F(RaycastTest, FindsCollidersAtEveryDepthNearestFirstAndSkipsMisses) {
    Box(Object("far box", {0, 0, 8}), {1, 1});
    // The ray runs 0.3 from the centre, inside the radius of 0.5, so a hit need not be central.
    Object("near circle", {0.3f, 0, 2})->AddComponent<CircleCollider2D>()->radius = 0.5f;
    Box(Object("beside", {3, 0, 1}), {1, 1});
    Box(Object("behind the eye", {0, 0, -20}), {1, 1});
    // An L whose notch holds the ray: concave shapes are tested exactly.
    Object("L", {0, 0, 4})->AddComponent<PolygonCollider2D>()->points = {{-1, -1}, {2, -1}, {2, -0.5f},
                                                                        {-0.5f, -0.5f}, {-0.5f, 2}, {-1, 2}};
    Object("triangle", {0, 0, 6})->AddComponent<PolygonCollider2D>()->points = {{-1, -1}, {1, -1}, {0, 1}};
    // Triggers count as hits too: this one at z = 5 is expected between the circle at 2 and the
    // triangle at 6.
    Box(Object("trigger", {0, 0, 5}), {0.2f, 0.2f}, true);
    EXPECT_EQ(Names(Physics2D::RaycastAll(kEye, kForward)),
              (std::vector<std::string>{"near circle", "trigger", "triangle", "far box"}));
}

TEST_F(RaycastTest, SkipsInactiveAndDisabledColliders) {
    GameObject* off = Object("off", {0, 0, 1});
    Box(off, {1, 1});
    off->SetActive(false);
    Box(Object("disabled", {0, 0, 2}), {1, 1})->SetEnabled(false);
    // Only the parent is switched off; the child must drop out because of its ancestor, not
    // through a flag of its own.
    GameObject* parentOff = Object("parent", {0, 0, 0});
    Box(Object("child", {0, 0, 3}, parentOff->transform), {1, 1});
    parentOff->SetActive(false);
    Box(Object("on", {0, 0, 4}), {1, 1});
    EXPECT_EQ(Names(Physics2D::RaycastAll(kEye, kForward)), (std::vector<std::string>{"on"}));
    // No frame runs between this and the next cast, so the change has to count at once.
    off->SetActive(true);
    EXPECT_EQ(Names(Physics2D::RaycastAll(kEye, kForward)), (std::vector<std::string>{"off", "on"}));
}

// Things on a wall turned 90° about y: the wall's local x runs along world -z.
TEST_F(RaycastTest, TestsEachColliderOnItsOwnTurnedPlane) {
    // With the wall at (2, 0, 5) and its local x along world -z, the picture at local (1, 0.5, 0)
    // stands at world (2, 0.5, 4).
    GameObject* wall = Object("wall", {2, 0, 5});
    wall->transform->SetLocalEulerAngles({0, 90, 0});
    BoxCollider2D* hitBox = Box(Object("picture", {1, 0.5f, 0}, wall->transform), {0.6f, 0.6f});
    Box(Object("clock", {-1, 0.5f, 0}, wall->transform), {0.6f, 0.6f});
    auto* round = Object("plate", {0, -1, 0}, wall->transform)->AddComponent<CircleCollider2D>();
    round->radius = 0.3f;
    // Moves the circle's centre to (0.5, -1) in the wall's space. The target (0.7, -1.1) is about
    // 0.22 from it and hits; the object's own position (0, -1) is 0.5 away, beyond the radius of
    // 0.3, and misses.
    round->offset = {0.5f, 0};

    struct Case {
        const char* what;
        // All the things lie at local z = 0, so the ray crosses their common plane just at this
        // point, and the point alone decides the hit. The picture spans x from 0.7 to 1.3: 1.28 is
        // in, 1.32 is out.
        Vector3 wallLocalTarget;  // the point the ray is aimed at, in the wall's space
        std::vector<std::string> hits;
    } cases[] = {
        {"picture centre", {1, 0.5f, 0}, {"picture"}},
        {"picture corner", {1.28f, 0.78f, 0}, {"picture"}},
        {"just past the picture", {1.32f, 0.5f, 0}, {}},
        {"clock", {-1.2f, 0.3f, 0}, {"clock"}},
        {"between them", {0, 0.5f, 0}, {}},
        {"plate inside its offset circle", {0.7f, -1.1f, 0}, {"plate"}},
        {"plate centre without offset", {0, -1, 0}, {}},
    };
    const Vector3 eye{-3, 1, -4};  // off to the side, so the ray is oblique to the wall
    for (const Case& c : cases) {
        Vector3 target = wall->transform->TransformPoint(c.wallLocalTarget);
        // The direction is the plain difference of two points, not a unit vector, so the cast has
        // to cope with any length.
        EXPECT_EQ(Names(Physics2D::RaycastAll(eye, target - eye)), c.hits) << c.what;
    }
    // Edge-on, a ray along the wall's plane crosses nothing.
    EXPECT_TRUE(Physics2D::RaycastAll({2, 0.5f, -10}, {0, 0, 1}).empty());
    // Facing the camera again, the same picture is found straight ahead.
    wall->transform->SetLocalEulerAngles({0, 0, 0});
    // Unturned, the picture stands at (2 + 1, 0.5, 5), straight ahead of this ray. Comparing the
    // pointer shows that it is the same collider, not just one of the same name.
    EXPECT_EQ(Physics2D::RaycastAll({3, 0.5f, -10}, {0, 0, 1}), (std::vector<Collider2D*>{hitBox}));
}

// The offset puts the unit box at local x from 0 to 1 and y from -0.5 to 0.5; the group's scale of
// 2 makes that world x from 0 to 2 and y from -1 to 1. The probes sit 0.1 to either side of those
// edges.
TEST_F(RaycastTest, ScaleAndOffsetOfTheObjectCount) {
    GameObject* group = Object("group", {0, 0, 3});
    group->transform->localScale = {2, 2, 1};
    BoxCollider2D* b = Box(Object("scaled", {0, 0, 0}, group->transform), {1, 1});
    b->offset = {0.5f, 0};
    EXPECT_EQ(Physics2D::RaycastAll({1.9f, 0, -10}, {0, 0, 1}).size(), 1u);
    EXPECT_EQ(Physics2D::RaycastAll({2.1f, 0, -10}, {0, 0, 1}).size(), 0u);
    EXPECT_EQ(Physics2D::RaycastAll({-0.1f, 0, -10}, {0, 0, 1}).size(), 0u);
    EXPECT_TRUE(b->OverlapPoint({1.0f, 0.9f}));
    EXPECT_EQ(Physics2D::OverlapPoint({1.0f, 0.9f}), b);
    EXPECT_EQ(Physics2D::OverlapPoint({1.0f, 1.1f}), nullptr);
}

TEST_F(RaycastTest, SceneFilesUseTheFamiliarFieldNames) {
    // The call names no world, yet the objects are looked up in the fixture's world below, so that
    // is where the loader must put them.
    SceneLoader::LoadSceneText(R"({ "objects": [
        { "name": "door", "pos": [0, 0, 1], "components": [
            { "type": "BoxCollider2D", "size": [2, 4], "offset": [1, 0], "isTrigger": true,
              "bounciness": 0.5, "friction": 0.1 } ] },
        { "name": "knob", "pos": [0, 0, 2], "components": [ { "type": "CircleCollider2D", "radius": 0.25 } ] },
        { "name": "shard", "pos": [0, 0, 3], "components": [
            { "type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]] } ] },
        { "name": "ball", "components": [ { "type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0.5,
            "mass": 2, "drag": 0.1, "angularDrag": 0.2, "freezeRotation": true, "simulated": true,
            "velocity": [1, 2], "angularVelocity": 30 } ] } ] })",
                               "colliders");
    auto* door = world.Find("door")->GetComponent<BoxCollider2D>();
    EXPECT_EQ(door->size, Vector2(2, 4));
    EXPECT_EQ(door->offset, Vector2(1, 0));
    EXPECT_TRUE(door->isTrigger);
    EXPECT_FLOAT_EQ(door->bounciness, 0.5f);
    auto* ball = world.Find("ball")->GetComponent<Rigidbody2D>();
    // The scene text says bodyType 1, which has to be read as a kinematic body.
    EXPECT_TRUE(ball->isKinematic());
    EXPECT_TRUE(ball->freezeRotation);
    // A ray at (0.1, 0.1) keeps clear of the edges at x = 0 that the door and the shard share, and
    // is still within the knob's radius of 0.25.
    EXPECT_EQ(Names(Physics2D::RaycastAll({0.1f, 0.1f, -10}, {0, 0, 1})), (std::vector<std::string>{"door", "knob", "shard"}));
}
