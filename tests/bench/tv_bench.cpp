// The TV's ball game: one whole frame of the close-up (the controller, the ball's physics step
// against all nine triangles, the goal and the slit, the buttons' things) as the game runs it,
// with the ball bouncing off the unsolved triangles and shot anew whenever it leaves the screen.
#include <benchmark/benchmark.h>

#include "engine/core/frame_loop.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/statics.hpp"
#include "frame/nurse/nurse.hpp"
#include "persistence/progress/progress.hpp"
#include "puzzles/tv/tv_controller.hpp"

namespace {
void SetLayer(GameObject* o, int layer) {
    o->layer = layer;
    for (Transform* c : o->transform->children()) SetLayer(c->gameObject(), layer);
}

void TvBallGameFrame(benchmark::State& state) {
    Statics::ResetAll();
    Log::StartCapture();
    Progress::tvChannel = 2;
    Nurse::detailLayer = 1;
    SceneLoader::LoadSceneText(R"({ "name": "tv bench", "objects": [ { "name": "cam", "components": [ { "type": "Camera" } ] } ] })",
                               "tv bench");
    GameObject* view = Instantiate(Resources::LoadTemplate("Details/TV"));
    view->transform->localPosition = {0, 0, 10};
    SetLayer(view, 8);
    view->SetActive(true);
    for (int i = 0; i < 60; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
    int frames = 0;
    for (auto _ : state) {
        ++Nurse::time;
        FrameLoop::RunFrame(1.0f / 60.0f);
        // The log keeps every line while capturing; empty it now and then so it does not grow.
        if (++frames % 600 == 0) {
            Log::StopCapture();
            Log::StartCapture();
        }
    }
    auto* tv = World::current().FindObjectOfType<TvController>();
    state.counters["onChannel2"] = tv && Progress::tvChannel == 2 ? 1 : 0;
    Log::StopCapture();
    World::current().Clear();
}
BENCHMARK(TvBallGameFrame)->Unit(benchmark::kMillisecond);
}  // namespace
