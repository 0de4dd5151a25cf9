#pragma once
// Small helpers for the clip tests: clips from inline text, a world, frames of
// an exact length, and a game-like component whose fields clips can drive.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation.hpp"
#include "engine/anim/animation_clip.hpp"
#include "engine/core/frame_loop.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/objects/world.hpp"

// A picture by name, standing in for the renderer's sprites.
struct TestPicture {
    static constexpr const char* kResourceKind = "test picture";
    std::string name;
    static std::unique_ptr<TestPicture> Load(const std::string& n);  // null for "missing"
    static TestPicture* Get(const std::string& n);
    const std::string& resourceName() const { return name; }
};

// Fields of every kind a clip can drive.
class ClipProbe : public Component {
public:
    float glow = 0;
    double depth = 0;
    int level = 0;
    bool lit = false;
    Color color;
    Vector3 offset;
    std::string label;
    TestPicture* sprite = nullptr;
    Ref<GameObject> buddy;
    void fields(FieldVisitor& f) override {
        f("glow", glow);
        f("depth", depth);
        f("level", level);
        f("lit", lit);
        f("color", color);
        f("offset", offset);
        f("label", label);
        f("sprite", sprite);
        f("buddy", buddy);
    }
};

class AnimTest : public ::testing::Test {
protected:
    void SetUp() override { Statics::ResetAll(); }

    AnimationClip* Clip(const std::string& text, const std::string& name = "test") {
        clips_.push_back(AnimationClip::Parse(text, name));
        return clips_.back().get();
    }
    // Frames of a quarter second add up exactly.
    void Frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) FrameLoop::RunFrame(dt);
    }
    // An object with an Animation holding the given clips (the first is the default).
    Animation* Player(GameObject* o, std::vector<AnimationClip*> cs, bool automatic = false) {
        auto* a = o->AddComponent<Animation>();
        a->playAutomatically = automatic;
        for (AnimationClip* c : cs) a->AddClip(c);
        if (!cs.empty()) a->clip = cs.front();
        return a;
    }

    std::vector<std::unique_ptr<AnimationClip>> clips_;  // outlive the world below
    World world;
};

// A clip that moves localPosition.x from 0 to `length` linearly over `length` seconds.
std::string RampClip(const std::string& name, float length, const std::string& wrapMode = "once");
