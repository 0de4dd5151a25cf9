// Drawing 2,000 sprites under 3 masks at 1920x1080: the CPU time to build the draw
// list and submit it to GL, measured apart from llvmpipe rasterising it (glFinish).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/platform/sdl/gl_functions.hpp"
#include "engine/platform/sdl/sdl_window.hpp"
#include "engine/render/gl/renderer.hpp"
#include "engine/render/sprites/sprite_draw.hpp"

namespace {

// Measures sprite drawing in three ways over one shared scene: building and submitting the draw
// list, building and sorting it alone, and the whole frame including rasterising. The scene is set
// up once with its window, renderer, textures and camera; each timed round then clears and refills
// the same list, using the frame number to vary the rotations. This table picks the mask behaviour
// by sorting layer, so layer 0 ignores masks, layers 1 and 2 show inside one and layer 3 shows
// outside.
constexpr MaskInteraction kLayerMasking[4] = {MaskInteraction::None, MaskInteraction::VisibleInsideMask,
                                              MaskInteraction::VisibleInsideMask,
                                              MaskInteraction::VisibleOutsideMask};

struct BenchScene {
    // Declared before the renderer, so the renderer is destroyed first, while the window still
    // exists.
    SdlWindow window;
    Renderer renderer;
    std::vector<std::shared_ptr<Sprite>> sprites;
    std::shared_ptr<Sprite> disc;
    CameraView camera;
    DrawList list;
    bool ok = false;

    BenchScene() {
        WindowOptions o;
        o.width = 1920;
        o.height = 1080;
        o.headless = true;
        o.vsync = false;
        // The window must open before the renderer starts; if either fails, ok stays false and the
        // sprite list stays empty.
        if (!window.Open(o) || !renderer.Init()) return;
        // Eight pictures, as a room's worth of different things would bring.
        for (int i = 0; i < 8; ++i) {
            auto t = std::make_shared<Texture>(64, 64);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) t->SetPixel(x, y, {i / 8.0f, x / 64.0f, y / 64.0f, 0.9f});
            sprites.push_back(Sprite::FromTexture(t));
        }
        auto t = std::make_shared<Texture>(256, 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                float dx = x - 128.f, dy = y - 128.f;
                // Opaque inside a radius of 120 pixels, fully transparent from there on: at (128,
                // 8) the squared distance is 14,400, which is not below the limit, so alpha is 0.
                t->SetPixel(x, y, {1, 1, 1, dx * dx + dy * dy < 120.f * 120.f ? 1.f : 0.f});
            }
        disc = Sprite::FromTexture(t);
        disc->pixelsPerUnit = 40;
        camera.position = {0, 0, -10};
        camera.pixelWidth = 1920;
        camera.pixelHeight = 1080;
        ok = true;
    }

    // Everything a real frame would redo: matrices, distances, shapes, sort, stencil, upload.
    RenderStats BuildAndSubmit(int frame) {
        Build(frame);
        return renderer.Render(list, camera, {0.1f, 0.1f, 0.1f, 1});
    }

    void Build(int frame) {
        list.Clear();
        // The pairs are layer and order, as in the sprites' sorting below. The first two ranges
        // stay within layers 1 and 2; the third runs from the top of layer 2 to order 1000 of
        // layer 3, above the orders 0 to 4 used here.
        const MaskRange ranges[3] = {{{1, -1000}, {1, 1000}}, {{2, -1000}, {2, 1000}}, {{2, 1000}, {3, 1000}}};
        for (int m = 0; m < 3; ++m) {
            Vector3 p{-6.0f + 6.0f * m, 0, 0};
            AddSpriteMask(list, *disc, Matrix4x4::TRS(p, Quaternion::identity(), {1, 1, 1}), 0.2f, ranges[m]);
        }
        for (int i = 0; i < 2000; ++i) {
            // A grid of 50 columns and 40 rows: x runs from -10 to 9.6 and y from -5.5 to 5.42.
            Vector3 p{-10.0f + (i % 50) * 0.4f, -5.5f + (i / 50) * 0.28f, 0.01f * (i % 7)};
            // The turn about y changes with the frame number, so the matrices differ from one
            // round to the next.
            Quaternion r = Quaternion::Euler(0, float((i + frame) % 30), float(i % 11));
            SpriteDraw d;
            d.sprite = sprites[size_t(i % 8)].get();
            d.model = Matrix4x4::TRS(p, r, {1, 1, 1});
            // Eight sprites in a row share an order, which wraps after 40. Since the picture is i
            // % 8, each layer uses just two of them: layer 1 gets pictures 1 and 5.
            d.sorting = {i % 4, (i / 8) % 5};
            d.depth = Vector3::Distance(p, camera.position);
            // Each layer meets its own mask, as the cat, the detail views and the phone do.
            d.maskInteraction = kLayerMasking[i % 4];
            AddSprite(list, d);
        }
    }
};

BenchScene& Scene() {
    // Built on the first call and then reused, so the benchmarks share one window and the setup is
    // not repeated.
    static BenchScene scene;
    return scene;
}

void BM_Sprites2000Masks3_BuildAndSubmit(benchmark::State& state) {
    BenchScene& s = Scene();
    if (!s.ok) {
        state.SkipWithError("no headless GL ES 3 context");
        return;
    }
    int frame = 0;
    RenderStats stats;
    for (auto _ : state) {
        stats = s.BuildAndSubmit(frame++);
        state.PauseTiming();
        gl.Finish();  // rasterising is llvmpipe's time, not ours
        s.window.Present();
        state.ResumeTiming();
    }
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["drawn"] = stats.items;
}
BENCHMARK(BM_Sprites2000Masks3_BuildAndSubmit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Sprites2000Masks3_BuildOnly(benchmark::State& state) {
    BenchScene& s = Scene();
    int frame = 0;
    for (auto _ : state) {
        s.Build(frame++);
        // Nothing is rendered here, so the sort is called directly to be part of the measured
        // time.
        s.list.Sort();
        benchmark::DoNotOptimize(s.list.items().data());
    }
}
BENCHMARK(BM_Sprites2000Masks3_BuildOnly)->Unit(benchmark::kMillisecond);

void BM_Sprites2000Masks3_WithRasterising(benchmark::State& state) {
    BenchScene& s = Scene();
    if (!s.ok) {
        state.SkipWithError("no headless GL ES 3 context");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        s.BuildAndSubmit(frame++);
        // Waits inside the timed part, unlike the submit benchmark, so the figure includes the
        // drawing of the pixels.
        gl.Finish();
        s.window.Present();
    }
}
BENCHMARK(BM_Sprites2000Masks3_WithRasterising)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
