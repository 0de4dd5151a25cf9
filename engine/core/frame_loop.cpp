#include "engine/core/frame_loop.hpp"

#include "engine/core/scene/scene_manager.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/time.hpp"
#include "engine/core/objects/world.hpp"

namespace {
float physicsOwed = 0;
}

FrameSystems& FrameLoop::Systems() {
    static FrameSystems s;
    return s;
}

FrameHooks& FrameLoop::Hooks() {
    static FrameHooks h;
    return h;
}

// A fresh game starts at frame 0, time 0.
STATIC_RESET(FrameLoop) { FrameLoop::Reset(); }

void FrameLoop::Reset() {
    physicsOwed = 0;
    Time::time = 0;
    Time::frameCount = 0;
}

namespace {
// Steps 1 to 10 of a frame: everything but drawing and the scene change.
void RunLogicStep(float dt, bool firstOfFrame) {
    FrameSystems& sys = FrameLoop::Systems();
    FrameHooks& hooks = FrameLoop::Hooks();
    World& world = World::current();
    Time::frameCount += 1;
    Time::deltaTime = Time::unscaledDeltaTime = dt;
    Time::time += dt;

    // 1. Input: the step's input begins (last step's downs and ups are over); on the
    //    frame's first step the window's events come in, then the replayed script's
    //    events of this step. Later steps of the frame see no new window events.
    if (firstOfFrame || !hooks.stepInput) {
        if (hooks.input) hooks.input();
    } else {
        hooks.stepInput();
    }

    // 2. Components new since the last frame start.
    world.RunStarts();

    // 3. Fixed physics steps of 0.02 s, as many as the elapsed time owes: the
    //    components' FixedUpdate, then each physics system's step.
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

    // 5. Delayed calls that are due.
    world.RunDueCalls();

    // 6. Animation clips.
    for (auto& f : sys.animation) f(dt);

    // 7. Late steps: flags reset, followers follow.
    world.RunLateUpdate();

    // 8. Objects destroyed during the frame go now.
    world.FlushDestroys();

    // 9. Sound: the players hand this step's settings to the mixer and, without
    //    a device, this step's dt of sound is mixed now.
    for (auto& f : sys.sound) f(dt);
}
}  // namespace

int FrameLoop::RunFrame(float dt, int steps) {
    FrameHooks& hooks = Hooks();
    int ran = 0;
    for (int i = 0; i < steps; ++i) {
        RunLogicStep(dt, i == 0);
        ++ran;
        if (!SceneManager::pendingScene().empty()) break;
    }

    // 11. Drawing, then presenting the drawn frame.
    if (hooks.draw) hooks.draw();
    if (hooks.present) hooks.present();

    // 12. A scene change asked for during the frame: the old scene goes (all but the
    //     objects kept through DontDestroyOnLoad) and the new one loads and wakes.
    //     It comes after drawing, so every drawn frame shows what its own logic did,
    //     and the new scene's components start at the next frame's step 2, before
    //     their first Update and their first drawing.
    SceneManager::ApplyPendingChange();
    return ran;
}
