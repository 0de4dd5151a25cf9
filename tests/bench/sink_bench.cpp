// The sink: one whole frame of the close-up (the sink, both cockroaches feeling for the
// water's edge, the things of crank and sponge) with the water changing every other frame:
// the crank and the sponge held by turns keep it between levels 35 and 39, where both
// cockroaches run (one round the drain, one along the wall) and the drain stays shut.
#include <benchmark/benchmark.h>

#include "engine/core/frame_loop.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/statics.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/things/thing_script.hpp"
#include "puzzles/sink/kakerlake_script.hpp"
#include "puzzles/sink/spuele_script.hpp"

namespace {
void SetLayer(GameObject* o, int layer) {
    o->layer = layer;
    for (Transform* c : o->transform->children()) SetLayer(c->gameObject(), layer);
}

void Step() {
    ++Nurse::time;
    FrameLoop::RunFrame(1.0f / 60.0f);
}

void SinkFrame(benchmark::State& state) {
    Statics::ResetAll();
    Log::StartCapture();
    Nurse::detailLayer = 2;
    SceneLoader::LoadSceneText(R"({ "name": "sink bench", "objects": [ { "name": "cam", "components": [ { "type": "Camera" } ] } ] })",
                               "sink bench");
    GameObject* view = Instantiate(Resources::LoadTemplate("Details/spuele"));
    view->transform->localPosition = {0, 0, 10};
    SetLayer(view, 9);
    view->SetActive(true);
    Step();
    auto* sink = view->GetComponentInChildren<SpueleScript>();
    if (!sink) {
        state.SkipWithError("no sink in Details/spuele");
        return;
    }
    // Up to level 37, and on until both cockroaches have found their edge.
    sink->crank->touchPhase = "moved";
    while (sink->atWater < 37) Step();
    sink->crank->touchPhase.clear();
    for (int i = 0; i < 120; ++i) Step();
    int frames = 0, moved = 0, levelChanges = 0;
    for (auto _ : state) {
        bool filling = sink->atWater <= 35 || (sink->atWater < 39 && sink->crank->touchPhase == "moved");
        sink->crank->touchPhase = filling ? "moved" : "";
        sink->sponge->touchPhase = filling ? "" : "moved";
        Vector3 before = sink->kakerlaken[1]->transform()->localPosition;
        int level = sink->atWater;
        Step();
        if (sink->kakerlaken[1]->transform()->localPosition != before) ++moved;
        if (sink->atWater != level) ++levelChanges;
        if (++frames % 600 == 0) {
            Log::StopCapture();
            Log::StartCapture();
        }
    }
    state.counters["solved"] = sink->victory ? 1 : 0;
    state.counters["cockroachRunning"] = frames ? double(moved) / frames : 0;
    state.counters["levelChanging"] = frames ? double(levelChanges) / frames : 0;
    Log::StopCapture();
    World::current().Clear();
}
BENCHMARK(SinkFrame)->Unit(benchmark::kMillisecond);
}  // namespace
