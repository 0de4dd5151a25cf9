/*
 * Gives physics tests a world that starts from reset statics, advances it in fixed frames of 1/60
 * s and builds objects and box colliders in one call. A test puts a ContactLog on an object, runs
 * frames and then compares the strings its callbacks appended, in the order the events arrived.
 */
#pragma once
// Small helpers the physics tests share: a world, frames, and a component that
// writes down every contact event its object hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/frame_loop.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/collision_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/polygon_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"

class ContactLog : public Component {
public:
    std::vector<std::string> events;  // "triggerEnter other", "collisionExit other", ...
    // Filled by collision enters only, so its indices do not line up with those of events.
    std::vector<Collision2D> collisions;

    void OnTriggerEnter2D(Collider2D* c) override { events.push_back("triggerEnter " + c->gameObject()->name); }
    void OnTriggerExit2D(Collider2D* c) override { events.push_back("triggerExit " + c->gameObject()->name); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        events.push_back("collisionEnter " + c.gameObject()->name);
        collisions.push_back(c);
    }
    void OnCollisionExit2D(const Collision2D& c) override { events.push_back("collisionExit " + c.gameObject()->name); }
    bool Heard(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // gtest constructs the fixture, and world with it, before SetUp, so this reset runs while
        // the world already exists.
        Statics::ResetAll();
    }
    void Frame() { FrameLoop::RunFrame(1.0f / 60.0f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // pos is local: under a parent it counts from the parent, not from the world's origin.
    GameObject* Object(const std::string& name, Vector3 pos, Transform* parent = nullptr) {
        GameObject* o = world.CreateObject(name, parent);
        o->transform->localPosition = pos;
        return o;
    }
    BoxCollider2D* Box(GameObject* o, Vector2 size, bool trigger = false) {
        auto* b = o->AddComponent<BoxCollider2D>();
        b->size = size;
        b->isTrigger = trigger;
        return b;
    }
    World world;
};
