// The frame controller's cost: one frame of the main scene with no view open,
// and the frame in which a close-up opens.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/frame_loop.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/input/input.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/things/thing_script.hpp"

namespace {
void LoadMainScene(World& world) {
    Device::screenWidth = 1280;
    Device::screenHeight = 720;
    Statics::ResetAll();
    SceneLoader::LoadSceneFile(Resources::FindFile("scenes/main", {".json"}));
    for (int i = 0; i < 5; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
}

void MainSceneFrameNoViewOpen(benchmark::State& state) {
    World world;
    LoadMainScene(world);
    for (auto _ : state) FrameLoop::RunFrame(1.0f / 60.0f);
    state.counters["objects"] = double(world.objectCount());
}
BENCHMARK(MainSceneFrameNoViewOpen)->Unit(benchmark::kMillisecond);

void MainSceneFrameOpeningAView(benchmark::State& state) {
    World world;
    LoadMainScene(world);
    Nurse* nurse = world.FindObjectOfType<Nurse>(true);
    // The first thing in the room that opens a close-up.
    Ref<ThingScript> opener;
    for (ThingScript* t : nurse->thingScripts)
        if (t && (t->linksTo || !t->linksToAsName.empty())) opener = t;
    if (!opener) {
        state.SkipWithError("the main scene has no thing that opens a close-up");
        return;
    }
    for (auto _ : state) {
        nurse->ShowDetail(opener, 1);
        FrameLoop::RunFrame(1.0f / 60.0f);
        state.PauseTiming();
        nurse->HideDetail();
        for (int i = 0; i < 31; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(MainSceneFrameOpeningAView)->Unit(benchmark::kMillisecond);
}  // namespace
