#pragma once
// The frame's animation phase: every awake player (Animation, Animator) advances
// and samples its clips, after the per-frame steps and before the late steps
// (FrameLoop::Systems().animation). Players join when they wake and leave when
// they are deleted, in the order they woke, so a run samples the same way every time.
#include "engine/core/objects/component.hpp"

class AnimationPlayer : public Component {
public:
    ~AnimationPlayer() override;
    void Awake() override;
    // One step of the animation phase; only called while active and enabled.
    virtual void Advance(float dt) = 0;
};

namespace AnimationSystem {
// Runs the animation phase now (the frame loop calls it; tests may too).
void Step(float dt);
}  // namespace AnimationSystem
