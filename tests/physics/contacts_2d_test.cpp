/*
 * Plays small 2D scenes frame by frame and compares the contact events heard by the objects with
 * the expected ones. ContactLog notes an event as text naming the other side, such as
 * "triggerEnter thing", and keeps the collision data beside it. The trigger tests build their
 * scene from Area and Thing, then drag, switch off or destroy the thing and run frames so that
 * physics can notice. The remaining tests cover impact data, bouncing, spinning and repeatable
 * results.
 */
#include "physics_fixture.hpp"

#include <cmath>

namespace {
class ContactsTest : public PhysicsTest {
protected:
    // A trigger area 2 × 2 around the origin, standing on its own (no body).
    GameObject* Area() {
        GameObject* area = Object("area", {0, 0, 0});
        Box(area, {2, 2}, true);
        area->AddComponent<ContactLog>();
        return area;
    }
    // A solid box reaching 0.25 to each side of its centre. Gravity is off so that a dynamic thing
    // stays in the area until the test moves it.
    GameObject* Thing(RigidbodyType2D type, Vector3 at) {
        GameObject* o = Object("thing", at);
        Box(o, {0.5f, 0.5f});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->bodyType = type;
        rb->gravityScale = 0;
        o->AddComponent<ContactLog>();
        return o;
    }
};
}  // namespace

// A finger drags the thing to the right by its transform, a little each frame.
TEST_F(ContactsTest, TriggerExitFiresWhenADraggedBodyLeavesTheArea) {
    for (RigidbodyType2D type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic}) {
        world.Clear();
        Statics::ResetAll();
        auto* areaLog = Area()->GetComponent<ContactLog>();
        GameObject* thing = Thing(type, {0, 0, 0.5f});
        auto* thingLog = thing->GetComponent<ContactLog>();
        Frames(3);
        ASSERT_EQ(areaLog->events, (std::vector<std::string>{"triggerEnter thing"})) << int(type);
        EXPECT_EQ(thingLog->events, (std::vector<std::string>{"triggerEnter area"}));
        // −1 means no exit yet and keeps the loop going. If none comes within 60 frames, or 3
        // units of dragging, it stays −1 and fails the lower bound below.
        float leftAt = -1;
        for (int frame = 0; frame < 60 && leftAt < 0; ++frame) {
            thing->transform->localPosition.x += 0.05f;
            Frame();
            if (areaLog->Heard("triggerExit thing")) leftAt = thing->transform->localPosition.x;
        }
        // The boxes part once the thing's left edge (x − 0.25) passes the area's right edge (1).
        EXPECT_GT(leftAt, 1.25f) << int(type);
        // The slack is three drags of 0.05. Physics runs 50 steps a second against 60 frames, so
        // some frames have no step and the exit can be heard a little late.
        EXPECT_LT(leftAt, 1.25f + 0.15f) << int(type);
        EXPECT_TRUE(thingLog->Heard("triggerExit area"));
        // The dragged body stays where the finger put it: z kept, no drift.
        EXPECT_FLOAT_EQ(thing->transform->localPosition.z, 0.5f);
        EXPECT_NEAR(thing->transform->localPosition.y, 0, 1e-6);
    }
}

TEST_F(ContactsTest, LeavingTheAreaByDeactivationOrDestructionGivesAnExit) {
    struct Case {
        const char* what;
        // A plain function pointer suffices because the lambdas capture nothing.
        void (*leave)(GameObject*);
        bool atOnce;  // heard before the next frame
    } cases[] = {
        {"deactivated", [](GameObject* o) { o->SetActive(false); }, true},
        {"collider disabled", [](GameObject* o) { o->GetComponent<BoxCollider2D>()->SetEnabled(false); }, true},
        {"destroyed", [](GameObject* o) { Destroy(o); }, false},
    };
    for (const Case& c : cases) {
        world.Clear();
        Statics::ResetAll();
        auto* areaLog = Area()->GetComponent<ContactLog>();
        GameObject* thing = Thing(RigidbodyType2D::Kinematic, {0.2f, 0.1f, 0});
        Frames(2);
        ASSERT_TRUE(areaLog->Heard("triggerEnter thing")) << c.what;
        c.leave(thing);
        // Deactivating and disabling report the exit inside the call itself. Destroy puts the
        // removal off, so the exit is heard only once frames run.
        EXPECT_EQ(areaLog->Heard("triggerExit thing"), c.atOnce) << c.what;
        Frames(2);
        // Comparing the whole list also catches a second exit, which could come if the frame after
        // an immediate report noticed the departure again.
        EXPECT_EQ(areaLog->events, (std::vector<std::string>{"triggerEnter thing", "triggerExit thing"})) << c.what;
    }
}

TEST_F(ContactsTest, TriggersNeedAMovingBodyOnOneSide) {
    auto* areaLog = Area()->GetComponent<ContactLog>();
    GameObject* plain = Object("plain", {0, 0, 0});
    Box(plain, {0.5f, 0.5f});
    GameObject* parked = Thing(RigidbodyType2D::Static, {0.5f, 0, 0});
    Frames(3);
    // All three boxes overlap, but the area and the plain box have no body and the parked one is
    // static, so no pair has a moving side.
    EXPECT_TRUE(areaLog->events.empty());
    // Changing the type is enough: the thing already overlaps the area and gets its enter event
    // without being moved.
    parked->GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    Frames(2);
    EXPECT_EQ(areaLog->events, (std::vector<std::string>{"triggerEnter thing"}));
}

TEST_F(ContactsTest, AFallingBoxEntersCollisionWithTheFloorAndComesToRest) {
    GameObject* floor = Object("floor", {0, -1, 0});
    Box(floor, {10, 1});
    auto* floorLog = floor->AddComponent<ContactLog>();
    // The depth of 1.5 differs from the floor's 0 on purpose: contact depends on x and y alone,
    // and the simulation must leave z as it was.
    GameObject* box = Object("box", {0.3f, 2, 1.5f});
    Box(box, {1, 1});
    auto* rb = box->AddComponent<Rigidbody2D>();
    auto* boxLog = box->AddComponent<ContactLog>();
    Frames(120);
    // Exactly one event in two seconds: the box lands and stays in touch, with no exit and second
    // enter from small hops.
    ASSERT_EQ(boxLog->events, (std::vector<std::string>{"collisionEnter floor"}));
    EXPECT_EQ(floorLog->events, (std::vector<std::string>{"collisionEnter box"}));
    // Seen from the box, collider and rigidbody are the other side's, and the ones starting with
    // "other" are its own. The floor has no body, so rigidbody is null.
    const Collision2D& hit = boxLog->collisions[0];
    EXPECT_EQ(hit.collider, floor->GetComponent<BoxCollider2D>());
    EXPECT_EQ(hit.otherCollider, box->GetComponent<BoxCollider2D>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.otherRigidbody, rb);
    ASSERT_FALSE(hit.contacts.empty());
    for (const ContactPoint2D& p : hit.contacts) {
        EXPECT_NEAR(p.point.y, -0.5f, 0.05f);
        EXPECT_NEAR(p.normal.y, -1, 1e-3);  // from the box towards the floor
    }
    // Fallen 2.5 units: about 7 units per second at impact, the floor rushing up relative to the box.
    EXPECT_GT(hit.relativeVelocity.y, 5);
    // Both sides receive the same impact, each from its own point of view, so the sign flips.
    EXPECT_EQ(floorLog->collisions[0].relativeVelocity.y, -hit.relativeVelocity.y);
    // Resting: its bottom on the floor's top at y = −0.5, z untouched.
    EXPECT_NEAR(box->transform->position().y, 0, 0.02f);
    EXPECT_NEAR(rb->velocity.magnitude(), 0, 0.05f);
    EXPECT_FLOAT_EQ(box->transform->position().z, 1.5f);
}

TEST_F(ContactsTest, BouncinessAndVelocityWrittenByScripts) {
    Physics2D::gravity = {0, 0};
    GameObject* wall = Object("wall", {3, 0, 0});
    Box(wall, {1, 10})->bounciness = 1;
    GameObject* ball = Object("ball", {0, 0, 0});
    auto* circle = ball->AddComponent<CircleCollider2D>();
    circle->radius = 0.25f;
    circle->bounciness = 1;
    circle->friction = 0;
    auto* rb = ball->AddComponent<Rigidbody2D>();
    rb->velocity = {3, 0};
    auto* log = ball->AddComponent<ContactLog>();
    // The ball touches at x = 2.5 − 0.25 = 2.25, after 0.75 s at speed 3. The other 0.75 s of the
    // 90 frames carry it back to about 0, clear of the wall, so the exit is heard too.
    Frames(90);
    EXPECT_TRUE(log->Heard("collisionEnter wall"));
    EXPECT_TRUE(log->Heard("collisionExit wall"));
    EXPECT_NEAR(rb->velocity.x, -3, 0.05f);
    EXPECT_LT(ball->transform->position().x, 1);
}

TEST_F(ContactsTest, ASpinningBodyTurnsAboutZInDegreesPerSecond) {
    Physics2D::gravity = {0, 0};
    GameObject* wheel = Object("wheel", {0, 0, 2});
    wheel->AddComponent<CircleCollider2D>();
    auto* rb = wheel->AddComponent<Rigidbody2D>();
    // Drag would slow the wheel and leave it short of 90 degrees.
    rb->angularDrag = 0;
    rb->angularVelocity = 90;
    Frames(60);  // one second: 50 steps of 0.02 s
    EXPECT_NEAR(wheel->transform->eulerAngles().z, 90, 0.5f);
    EXPECT_NEAR(wheel->transform->eulerAngles().x, 0, 1e-3);
    // Still turning, it would gain another 45 degrees in these 30 frames; frozen, it has to keep
    // its angle.
    rb->freezeRotation = true;
    Frames(30);
    EXPECT_NEAR(wheel->transform->eulerAngles().z, 90, 0.5f);
}

TEST_F(ContactsTest, TwoRunsOfTheSameSceneEndInTheSameState) {
    auto run = [&] {
        world.Clear();
        Statics::ResetAll();
        Box(Object("floor", {0, -2, 0}), {20, 1});
        std::vector<Ref<Transform>> boxes;
        // Boxes and circles take turns in three close columns, each tilted 17 degrees more than
        // the last, so they tumble over one another and a small difference between runs would
        // grow.
        for (int i = 0; i < 8; ++i) {
            GameObject* o = Object("box", {0.37f * float(i % 3), 0.8f * float(i), 0});
            o->transform->SetLocalEulerAngles({0, 0, 17.0f * float(i)});
            if (i % 2) o->AddComponent<CircleCollider2D>()->radius = 0.3f;
            else Box(o, {0.6f, 0.4f});
            o->AddComponent<Rigidbody2D>();
            boxes.push_back(o->transform);
        }
        Frames(150);
        std::vector<float> state;
        for (Transform* t : boxes) state.insert(state.end(), {t->position().x, t->position().y, t->eulerAngles().z});
        return state;
    };
    // Compared exactly, without tolerance: the same scene built in the same order has to give the
    // same floats.
    std::vector<float> first = run();
    EXPECT_EQ(first, run());
}
