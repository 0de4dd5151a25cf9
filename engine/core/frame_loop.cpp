#include "engine/core/frame_loop.hpp"

#include "engine/core/time.hpp"
#include "engine/core/world.hpp"

namespace {
float physicsOwed = 0;
}

FrameSystems& FrameLoop::Systems() {
    static FrameSystems s;
    return s;
}

void FrameLoop::Reset() {
    physicsOwed = 0;
    Time::time = 0;
    Time::frameCount = 0;
}

void FrameLoop::RunFrame(float dt) {
    World& world = World::current();
    FrameSystems& sys = Systems();
    Time::frameCount += 1;
    Time::deltaTime = Time::unscaledDeltaTime = dt;
    Time::time += dt;

    // 1. Input: touches, mouse, keys and sensors for this frame.
    for (auto& f : sys.input) f();

    // 2. Components new since the last frame start.
    world.RunStarts();

    // 3. Fixed physics steps of 0.02 s, as many as the elapsed time owes.
    physicsOwed += dt;
    while (physicsOwed >= Time::fixedDeltaTime - 1e-6f) {
        physicsOwed -= Time::fixedDeltaTime;
        Time::deltaTime = Time::fixedDeltaTime;
        world.RunFixedUpdate();
        for (auto& f : sys.physics) f(Time::fixedDeltaTime);
    }
    Time::deltaTime = dt;

    // 4. Per-frame steps; the frame controller's execution order puts it first.
    world.RunUpdate();

    // 5. Delayed calls that are due, and routines waiting for the next frame.
    world.RunDueCalls();

    // 6. Animation clips.
    for (auto& f : sys.animation) f(dt);

    // 7. Late steps: flags reset, followers follow.
    world.RunLateUpdate();

    // 8. Routines that wait for the end of the frame.
    world.RunEndOfFrame();

    // 9. Objects destroyed during the frame go now.
    world.FlushDestroys();

    // 10. Drawing, then what needs the drawn frame.
    for (auto& f : sys.draw) f();
    for (auto& f : sys.afterDraw) f();
}
