#include <gtest/gtest.h>

#include "expect_near.hpp"

#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/user_error.hpp"
#include "engine/core/objects/world.hpp"


TEST(Transform, WorldAndLocalConversions) {
    World world;
    GameObject* room = world.CreateObject("room");
    room->transform->localPosition = {0, 0, 10};
    room->transform->SetLocalEulerAngles({0, 90, 0});
    room->transform->localScale = {2, 2, 2};
    GameObject* thing = world.CreateObject("thing", room->transform);
    thing->transform->localPosition = {1, 0, 0};

    // Local x of a room turned 90° right points to world −z, doubled by the scale.
    ExpectNear(thing->transform->position(), {0, 0, 8});
    ExpectNear(room->transform->InverseTransformPoint({0, 0, 8}), {1, 0, 0});
    ExpectNear(thing->transform->lossyScale(), {2, 2, 2});
    ExpectNear(thing->transform->eulerAngles(), {0, 90, 0});
    ExpectNear(room->transform->localToWorldMatrix().MultiplyPoint({1, 0, 0}), {0, 0, 8});

    thing->transform->SetPosition({3, 4, 10});
    ExpectNear(thing->transform->position(), {3, 4, 10});
    ExpectNear(thing->transform->localPosition, {0, 2, 1.5f});  // world +x is the room's local +z

    // Re-parenting keeps the world place by default, and not when asked.
    thing->transform->SetParent(nullptr);
    ExpectNear(thing->transform->position(), {3, 4, 10});
    ExpectNear(thing->transform->localScale, {2, 2, 2});
    thing->transform->SetParent(room->transform, false);
    ExpectNear(thing->transform->localPosition, {3, 4, 10});
}

TEST(Transform, FindPathsAndSiblings) {
    World world;
    GameObject* a = world.CreateObject("a");
    GameObject* b = world.CreateObject("b", a->transform);
    GameObject* c = world.CreateObject("c", b->transform);
    GameObject* d = world.CreateObject("d", a->transform);
    EXPECT_EQ(a->transform->Find("b/c"), c->transform);
    EXPECT_EQ(c->transform->Find("../../d"), d->transform);
    EXPECT_EQ(a->transform->Find("x"), nullptr);
    EXPECT_EQ(c->transform->path(), "a/b/c");
    d->transform->SetSiblingIndex(0);
    EXPECT_EQ(a->transform->GetChild(0), d->transform);
    EXPECT_EQ(b->transform->GetSiblingIndex(), 1);
}

TEST(Transform, AParentLoopIsAUserErrorAndTheGameKeepsTheTree) {
    World world;
    GameObject* a = world.CreateObject("a");
    GameObject* b = world.CreateObject("b", a->transform);
    GameObject* c = world.CreateObject("c", b->transform);
    EXPECT_THROW(a->transform->SetParent(c->transform), UserError);
    EXPECT_THROW(a->transform->SetParent(a->transform), UserError);

    UserErrors::ScopedHandler game(&UserErrors::LogOnce);
    Log::StartCapture();
    a->transform->SetParent(c->transform);
    b->transform->SetParent(b->transform);
    auto lines = Log::StopCapture();
    EXPECT_EQ(a->transform->parent(), nullptr);
    EXPECT_EQ(b->transform->parent(), a->transform);
    EXPECT_EQ(c->transform->path(), "a/b/c");
    ASSERT_EQ(lines.size(), 1u);  // one place in the code, one line
    EXPECT_EQ(lines[0].level, Log::Level::Error);
    EXPECT_EQ(lines[0].subsystem, "SCENE");
    EXPECT_NE(lines[0].message.find("cannot parent 'a' under 'a/b/c'"), std::string::npos) << lines[0].message;
}

// The angles a transform was given stay as given until its rotation is written as a
// quaternion: x 100, z 30 is the same rotation as 80, 180, 210, and only the first is
// what an author or a clip set.
TEST(Transform, KeepsTheEulerAnglesItWasGivenUntilTheRotationIsSetAsAQuaternion) {
    World world;
    GameObject* top = world.CreateObject("top");
    GameObject* child = world.CreateObject("child", top->transform);
    top->transform->SetLocalEulerAngles({0, 90, 0});
    const Vector3 given{100, 0, 30};
    const Vector3 readBack{80, 180, 210};
    struct Case {
        const char* what;
        void (*change)(Transform*);  // after the angles were set; null: nothing
        Vector3 expected;
    } cases[] = {
        {"as set", nullptr, given},
        {"the same quaternion written again", [](Transform* t) { t->localRotation = Quaternion::Euler(100, 0, 30); }, given},
        // The same rotation, from another triple: the angles come from the quaternion now.
        {"a quaternion written", [](Transform* t) { t->localRotation = Quaternion::Euler(80, 180, 210); }, readBack},
        {"turned by Rotate", [](Transform* t) { t->Rotate({0, 0, 0.5f}); }, {80, 180, 210.5f}},
        {"world rotation set", [](Transform* t) { t->SetRotation(t->rotation()); }, readBack},
        {"moved and scaled", [](Transform* t) { t->localPosition = {1, 2, 3}; t->localScale = {2, 2, 2}; }, given},
    };
    for (const Case& c : cases) {
        child->transform->SetLocalEulerAngles(given);
        if (c.change) c.change(child->transform);
        Vector3 e = child->transform->localEulerAngles();
        EXPECT_NEAR(Mathf::DeltaAngle(e.x, c.expected.x), 0, 0.01f) << c.what;
        EXPECT_NEAR(Mathf::DeltaAngle(e.y, c.expected.y), 0, 0.01f) << c.what;
        EXPECT_NEAR(Mathf::DeltaAngle(e.z, c.expected.z), 0, 0.01f) << c.what;
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(e), child->transform->localRotation), 0.1f) << c.what;  // acos near 1 is coarse in float
    }
    // Kept as given, not wrapped into [0, 360).
    child->transform->SetLocalEulerAngles({-30, 400, 190});
    EXPECT_EQ(child->transform->localEulerAngles(), Vector3(-30, 400, 190));
    // World angles on an object at the top of the tree are its local ones, kept too;
    // under a parent they are only a world rotation.
    top->transform->SetEulerAngles(given);
    EXPECT_EQ(top->transform->localEulerAngles(), given);
    ExpectNear(top->transform->eulerAngles(), readBack, 0.01f);
    child->transform->SetEulerAngles(given);
    ExpectNear(child->transform->eulerAngles(), readBack, 0.01f);
    EXPECT_LT(Quaternion::Angle(child->transform->rotation(), Quaternion::Euler(given)), 0.01f);
    // Copies keep them.
    child->transform->SetLocalEulerAngles(given);
    GameObject* copy = world.Instantiate(child, top->transform, false);
    EXPECT_EQ(copy->transform->localEulerAngles(), given);
    EXPECT_EQ(copy->transform->localRotation, child->transform->localRotation);
}
