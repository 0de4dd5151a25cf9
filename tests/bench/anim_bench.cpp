// Clip sampling: the animation phase with many players at once, each clip
// moving, turning and fading a sprite on a child (the usual shape of the
// game's tap and chat clips).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/animation.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"

namespace {
const char* kClip = R"({ "name": "tap", "length": 1, "wrapMode": "loop", "curves": [
    { "path": "body", "property": "localPosition.y", "interpolation": "smooth", "keys": [[0, 0], [0.5, 0.2], [1, 0]] },
    { "path": "body", "property": "localEulerAngles.z", "interpolation": "smooth", "keys": [[0, -5], [0.5, 5], [1, -5]] },
    { "path": "body", "property": "localScale.x", "keys": [[0, 1], [0.5, 1.1], [1, 1]] },
    { "path": "body", "property": "alpha", "keys": [[0, 1], [0.5, 0.4], [1, 1]] } ] })";

void AnimationPhase(benchmark::State& state) {
    auto clip = AnimationClip::Parse(kClip, "tap");
    World world;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* o = world.CreateObject("thing " + std::to_string(i));
        GameObject* body = world.CreateObject("body", o->transform);
        body->AddComponent<SpriteRenderer>();
        auto* a = o->AddComponent<Animation>();
        a->AddClip(clip.get());
        a->Play("tap");
        if (AnimationState* s = a->GetState("tap")) s->SetTime(0.01f * float(i));
    }
    for (auto _ : state) AnimationSystem::Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(AnimationPhase)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);
}  // namespace
