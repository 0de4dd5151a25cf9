/*
 * Rolls dice in a walled tray and checks where they come to rest, what they report on impact and
 * whether a repeated roll ends the same. DiceTest builds the tray and supplies unit dice with a
 * body and a Knocks component that collects their collisions. The tests steer the dice through
 * Physics::gravity or through forces and advance time in frames of 1/60 s. The last test also
 * calls SetUp itself to get a fresh tray between two runs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/frame_loop.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/physics/3d/box_collider.hpp"
#include "engine/physics/3d/collision.hpp"
#include "engine/physics/3d/physics_3d.hpp"
#include "engine/physics/3d/rigidbody.hpp"

namespace {
// Keeps collisions in the order they arrive, so hits[0] is the first impact.
class Knocks : public Component {
public:
    std::vector<Collision> hits;
    void OnCollisionEnter(const Collision& c) override { hits.push_back(c); }
};

class Push : public Component {
public:
    Vector3 force;
    // Applied in the fixed step, so the total push depends on the simulated time and not on the
    // number of frames drawn.
    void FixedUpdate() override { GetComponent<Rigidbody>()->AddForce(force); }
};

// A tray: a floor 12 × 9 with its top at y = 0, and four walls.
class DiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Statics::ResetAll();
        tray = world.CreateObject("tray");
        Wall("floor", {0, -0.5f, 0}, {12, 1, 9});
        Wall("left", {-6.5f, 1, 0}, {1, 3, 9});
        Wall("right", {6.5f, 1, 0}, {1, 3, 9});
        Wall("back", {0, 1, 5}, {12, 3, 1});
        Wall("front", {0, 1, -5}, {12, 3, 1});
    }
    // The walls are children of the tray, which must exist first. Their inner faces matter to the
    // tests: the right wall's centre at 6.5 less half its thickness puts its face at x = 6.
    void Wall(const char* name, Vector3 pos, Vector3 size) {
        GameObject* w = world.CreateObject(name, tray->transform);
        w->transform->localPosition = pos;
        w->AddComponent<BoxCollider>()->size = size;
    }
    GameObject* Die(const std::string& name, Vector3 pos, Vector3 euler) {
        GameObject* d = world.CreateObject(name);
        // Position and angle are set before the body is added, so it starts in this pose.
        d->transform->localPosition = pos;
        d->transform->SetLocalEulerAngles(euler);
        d->AddComponent<BoxCollider>();
        d->AddComponent<Rigidbody>();
        d->AddComponent<Knocks>();
        return d;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
    }
    // How far the die's nearest axis is from straight up, in degrees.
    static float TiltFromAFace(Transform* t) {
        float best = 0;
        // The absolute value makes an axis pointing down count like one pointing up, as a die can
        // lie on any of its six faces.
        for (Vector3 axis : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}})
            best = std::max(best, std::fabs(Vector3::Dot(t->rotation() * axis, {0, 1, 0})));
        // Rounding can lift the product slightly above 1, where acos gives NaN, so it is capped
        // first.
        return std::acos(std::min(best, 1.0f)) * 57.2958f;
    }
    World world;
    Ref<GameObject> tray;
};
}  // namespace

TEST_F(DiceTest, ADroppedDieComesToRestOnTheFloorAndReportsItsImpulse) {
    GameObject* die = Die("die", {0.5f, 3, -1}, {25, 40, 10});
    Frames(240);
    auto* rb = die->GetComponent<Rigidbody>();
    EXPECT_NEAR(die->transform->position().y, 0.5f, 0.03f);
    EXPECT_LT(rb->velocity.magnitude(), 0.05f);
    EXPECT_LT(rb->angularVelocity.magnitude(), 0.1f);
    EXPECT_LT(TiltFromAFace(die->transform), 1.0f);
    const auto& hits = die->GetComponent<Knocks>()->hits;
    ASSERT_FALSE(hits.empty());
    // The wall object itself is reported, not the tray above it.
    EXPECT_EQ(hits[0].gameObject()->name, "floor");
    EXPECT_EQ(hits[0].rigidbody, nullptr);
    // Fallen about 2 units: it meets the floor at roughly 6 units per second, mass 1.
    EXPECT_GT(hits[0].impulse.magnitude(), 0.5f);
    EXPECT_GT(hits[0].impulse.y, 0);  // the floor pushes the die up
    EXPECT_GT(hits[0].relativeVelocity.y, 3);
    EXPECT_FALSE(hits[0].contacts.empty());
}

TEST_F(DiceTest, GravityFollowsTheTiltAndAKinematicDieStaysPut) {
    GameObject* rolling = Die("rolling", {0, 0.5f, 0}, {0, 0, 0});
    GameObject* locked = Die("locked", {-3, 0.5f, 2}, {0, 0, 0});
    // Half a second to settle, so that the position noted below is one of rest.
    Frames(30);
    locked->GetComponent<Rigidbody>()->isKinematic = true;
    Vector3 lockedAt = locked->transform->position();
    // The device tilts to the right: gravity gets a sideways part, set each frame.
    for (int i = 0; i < 180; ++i) {
        Physics::gravity = {6, -9.81f, 0};
        Frames(1);
    }
    // The wall's face at 6 less half a die gives 5.5.
    EXPECT_NEAR(rolling->transform->position().x, 5.5f, 0.1f);  // against the right wall
    // Exact equality: a kinematic body must not creep at all, however gravity leans.
    EXPECT_EQ(locked->transform->position(), lockedAt);
    bool knockedTheWall = false;
    for (const Collision& c : rolling->GetComponent<Knocks>()->hits) knockedTheWall |= c.gameObject()->name == "right";
    EXPECT_TRUE(knockedTheWall);
}

TEST_F(DiceTest, ForcesInFixedStepsAccelerateByForceOverMass) {
    Physics::gravity = {0, 0, 0};
    GameObject* die = Die("die", {0, 5, 0}, {0, 0, 0});
    auto* rb = die->GetComponent<Rigidbody>();
    rb->mass = 2;
    rb->angularDrag = 0;
    die->AddComponent<Push>()->force = {4, 0, 0};
    Frames(60);  // one second
    // Force 4 on mass 2 accelerates by 2, so after one second the speed is 2 and the distance ½ *
    // 2 * 1² = 1. Moving in fixed steps lands slightly beside that, hence the wider tolerance for
    // the position.
    EXPECT_NEAR(rb->velocity.x, 2, 0.01f);
    EXPECT_NEAR(die->transform->position().x, 1, 0.05f);
    // VelocityChange leaves mass out: the body of mass 2 still gains the full 3.
    rb->AddForce({0, 0, 3}, ForceMode::VelocityChange);
    rb->AddTorque({0, 1, 0}, ForceMode::VelocityChange);
    Frames(2);
    EXPECT_NEAR(rb->velocity.z, 3, 1e-4);
    EXPECT_NEAR(rb->angularVelocity.y, 1, 1e-4);
}

TEST_F(DiceTest, SixDiceRollTheSameWayEveryRun) {
    auto run = [&] {
        std::vector<Ref<GameObject>> dice;
        // Two layers of three: die 4 starts at x = 1 * 1.5 − 1.5 = 0 and y = 1 + 1.2 = 2.2. The
        // integer division i / 3 picks the layer.
        for (int i = 0; i < 6; ++i)
            dice.push_back(Die("die" + std::to_string(i), {float(i % 3) * 1.5f - 1.5f, 1 + float(i / 3) * 1.2f, 0},
                               {13.0f * float(i), 29.0f * float(i), 7.0f * float(i)}));
        for (int f = 0; f < 150; ++f) {
            // Gravity swings with the frame number, not with a clock, so both runs get the same
            // pushes.
            Physics::gravity = {4 * std::sin(0.05f * float(f)), -9.81f, 3 * std::cos(0.04f * float(f))};
            Frames(1);
        }
        std::vector<float> state;
        for (GameObject* d : dice) {
            Vector3 p = d->transform->position();
            Quaternion q = d->transform->rotation();
            state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
            Destroy(d);
        }
        // Destroy takes effect in a frame, so one more is run to remove the dice.
        Frames(1);
        return state;
    };
    std::vector<float> first = run();
    // The tray is rebuilt as well, so that the second run starts from the same world and order of
    // creation as the first.
    world.Clear();
    SetUp();
    EXPECT_EQ(first, run());
}
