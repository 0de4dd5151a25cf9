// The dice tray: one whole frame of the close-up as the game runs it (the tray's tilt and
// push, every die's shadow, reveal, shading, culling and lock, and the 3D physics steps
// of the three dice against the tray) with every die rolling: the tilt swings round the
// tray, and a die that stops anyway is given a kick.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/frame_loop.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/statics.hpp"
#include "engine/physics/3d/rigidbody.hpp"
#include "engine/platform/input/input.hpp"
#include "frame/nurse/nurse.hpp"
#include "puzzles/dice/dice.hpp"
#include "puzzles/dice/dice_controller.hpp"

namespace {
void DiceTrayFrameWithEveryDieRolling(benchmark::State& state) {
    Statics::ResetAll();
    Log::StartCapture();
    Nurse::detailLayer = 1;
    SceneLoader::LoadSceneText(R"({ "name": "dice bench", "objects": [ { "name": "cam", "components": [ { "type": "Camera" } ] } ] })",
                               "dice bench");
    GameObject* view = Instantiate(Resources::LoadTemplate("Details/Wuerfel"));
    view->transform->localPosition = {0, 0, 10};
    view->SetActive(true);
    auto* tray = view->GetComponent<DiceController>();
    for (int i = 0; i < 30; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
    int frame = 0;
    long moving = 0, dieFrames = 0;
    for (auto _ : state) {
        ++Nurse::time;
        float turn = 0.05f * float(frame++);
        Input::acceleration = {0.5f * std::cos(turn), 0.5f * std::sin(turn), -0.8f};
        FrameLoop::RunFrame(1.0f / 60.0f);
        state.PauseTiming();
        for (const Ref<Rigidbody>& rb : tray->dice) {
            // Never let a die rest or lock: the frame measured is always one of rolling dice.
            if (auto* d = rb->GetComponent<Dice>(); d->isOnRightSide) {
                d->isOnRightSide = false;
                rb->isKinematic = false;
            }
            if (rb->velocity.magnitude() < 0.5f) rb->velocity += Vector3{std::cos(turn) * 3, std::sin(turn) * 3, -1};
            moving += rb->velocity.magnitude() > 0.2f;
            ++dieFrames;
        }
        if (frame % 600 == 0) {
            Log::StopCapture();
            Log::StartCapture();
        }
        state.ResumeTiming();
    }
    state.counters["movingShare"] = dieFrames ? double(moving) / double(dieFrames) : 0;
    Log::StopCapture();
    World::current().Clear();
}
BENCHMARK(DiceTrayFrameWithEveryDieRolling)->Unit(benchmark::kMicrosecond);
}  // namespace
