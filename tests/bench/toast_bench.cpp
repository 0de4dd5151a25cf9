// The mustard toast with all its 1,500 blobs drawn: one whole frame of the close-up as
// the game runs it (the toast, the tube, every blob's component) apart from drawing; a
// frame in which a stroke is still adding blobs; and drawing the close-up with them all
// (the CPU's part: the draw list built and handed to GL, apart from llvmpipe rasterising).
#include <benchmark/benchmark.h>

#include "engine/core/frame_loop.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/sdl/gl_functions.hpp"
#include "engine/platform/sdl/sdl_window.hpp"
#include "engine/render/render_system.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/things/thing_script.hpp"
#include "puzzles/toast/fridge_toast.hpp"

namespace {
void SetLayer(GameObject* o, int layer) {
    o->layer = layer;
    for (Transform* c : o->transform->children()) SetLayer(c->gameObject(), layer);
}

FridgeToast* OpenToast() {
    Statics::ResetAll();
    Log::StartCapture();
    Nurse::detailLayer = 2;
    Nurse::screenF = 10.0f / 720.0f;
    Nurse::perspectiveF = 1.1f;
    SceneLoader::LoadSceneText(
        R"({ "name": "toast bench", "objects": [ { "name": "cam", "pos": [0, 0, -8.66], "components": [ { "type": "Camera", "fieldOfView": 60 } ] } ] })",
        "toast bench");
    GameObject* view = Instantiate(Resources::LoadTemplate("Details/toast detail"));
    view->transform->localPosition = {0, 0, 10};
    SetLayer(view, 9);
    view->SetActive(true);
    FrameLoop::RunFrame(1.0f / 60.0f);
    return view->GetComponent<FridgeToast>();
}

void Frame() {
    ++Nurse::time;
    FrameLoop::RunFrame(1.0f / 60.0f);
}

// A finger on the toast, moving `step` units a frame along rows, until `blobs` are drawn.
void DrawUntil(FridgeToast* t, int blobs, float step) {
    Nurse::touchPhase = "moved";
    Nurse::touchingEmpty = true;
    Nurse::touchPosRelative = {-2.5f, 2.0f, 10};
    Frame();
    float x = -2.5f, dir = 1;
    while (t->klecksCount < blobs) {
        x += dir * step;
        float down = 0;
        if (x > 2.5f || x < -2.5f) {
            dir = -dir;
            down = 0.1f;  // the next row
        }
        t->tubeObject->transform->localPosition += Vector3{dir * step, -down, 0};
        Frame();
    }
}

void Close() {
    Log::StopCapture();
    World::current().Clear();
}

void ToastWith1500BlobsFrame(benchmark::State& state) {
    FridgeToast* t = OpenToast();
    DrawUntil(t, FridgeToast::kMaxBlobs, 0.3f);
    // The finger still moves: the sauce has run out, the frame visits everything anyway.
    for (int i = 0; i < 60; ++i) Frame();
    for (auto _ : state) Frame();
    state.counters["blobs"] = t->klecksCount;
    Close();
}
BENCHMARK(ToastWith1500BlobsFrame)->Unit(benchmark::kMillisecond);

// A fast stroke (one unit a frame: eleven new blobs each frame) over a toast that already
// holds 1,400 of them.
void ToastDrawingFrame(benchmark::State& state) {
    FridgeToast* t = OpenToast();
    DrawUntil(t, 1400, 0.3f);
    float dir = 1;
    for (auto _ : state) {
        if (t->klecksCount >= FridgeToast::kMaxBlobs) {
            state.PauseTiming();
            Close();
            t = OpenToast();
            DrawUntil(t, 1400, 0.3f);
            state.ResumeTiming();
        }
        dir = -dir;
        t->tubeObject->transform->localPosition += Vector3{dir * 1.0f, 0, 0};
        Frame();
    }
    Close();
}
BENCHMARK(ToastDrawingFrame)->Unit(benchmark::kMillisecond);

// The phone's picture of the toast with 1,500 blobs: the blobs, their highlights, the toast
// and the tube share one atlas page, so they go to GL in a few draw calls, not thousands.
void ToastWith1500BlobsDrawn(benchmark::State& state) {
    SdlWindow window;
    WindowOptions o;
    o.width = 1280;
    o.height = 720;
    o.headless = true;
    o.vsync = false;
    RenderSystem render;
    if (!window.Open(o) || !render.Init()) {
        state.SkipWithError("no headless GL ES 3 context");
        return;
    }
    FridgeToast* t = OpenToast();
    DrawUntil(t, FridgeToast::kMaxBlobs, 0.3f);
    for (int i = 0; i < 60; ++i) Frame();
    RenderStats stats;
    for (auto _ : state) {
        stats = render.DrawFrame(o.width, o.height);
        state.PauseTiming();
        gl.Finish();  // rasterising is llvmpipe's time, not ours
        window.Present();
        state.ResumeTiming();
    }
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["drawn"] = stats.items;
    Close();
}
BENCHMARK(ToastWith1500BlobsDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

// Of that, the part every frame pays even at rest (to see whether anything changed): the
// draw list of the whole close-up built and sorted, no GL.
void ToastWith1500BlobsCollected(benchmark::State& state) {
    FridgeToast* t = OpenToast();
    DrawUntil(t, FridgeToast::kMaxBlobs, 0.3f);
    for (int i = 0; i < 60; ++i) Frame();
    DrawList list;
    CameraView view = MainView(1280, 720);
    for (auto _ : state) {
        CollectFrame(list, view);
        benchmark::DoNotOptimize(list.items().data());
    }
    state.counters["items"] = double(list.items().size());
    Close();
}
BENCHMARK(ToastWith1500BlobsCollected)->Unit(benchmark::kMillisecond);
}  // namespace
