#include <gtest/gtest.h>

#include "expect_near.hpp"

#include "engine/core/log.hpp"
#include "engine/core/user_error.hpp"
#include "engine/core/world.hpp"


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
