// Core speed: a frame of idle components, copying a template, loading a big scene.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/frame_loop.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/objects/world.hpp"

namespace {
// Times three kinds of core work, each in a world of its own filled with Idle components: running
// a frame, finding a component by type, and copying or loading objects. Idle has an empty Update,
// so the frame benchmark measures the engine's cost of visiting components. Its fields method
// exposes a number and an object reference, which the scene text sets by those same names. Setup
// stays outside the timed loops, and cleanup that must happen between rounds runs with the timer
// paused.
class Idle : public Component {
public:
    float value = 0;
    Ref<GameObject> other;
    void fields(FieldVisitor& f) override {
        f("value", value);
        f("other", other);
    }
    void Update() override {}
};
REGISTER_COMPONENT(Idle, ExecutionOrder::Default);

void FrameWith2000IdleComponents(benchmark::State& state) {
    World world;
    for (int i = 0; i < 200; ++i) {
        GameObject* o = world.CreateObject("o" + std::to_string(i));
        for (int k = 0; k < 10; ++k) o->AddComponent<Idle>();
    }
    FrameLoop::Reset();
    // Runs one frame untimed, so work done only on the first frame after the 2,000 components are
    // added stays out of the figure.
    FrameLoop::RunFrame(1.0f / 60.0f);
    for (auto _ : state) FrameLoop::RunFrame(1.0f / 60.0f);
}
BENCHMARK(FrameWith2000IdleComponents)->Unit(benchmark::kMillisecond);

// What 800 things and draggable parts waking in a 2,000-object scene cost when
// each looks up the frame controller by type.
class Controller : public Component {};
REGISTER_COMPONENT(Controller, ExecutionOrder::Default);

void Find800TimesByTypeAmong2000Objects(benchmark::State& state) {
    World world;
    for (int i = 0; i < 2000; ++i) world.CreateObject("o" + std::to_string(i))->AddComponent<Idle>();
    world.CreateObject("controller")->AddComponent<Controller>();  // made last: the worst case for a tree walk
    for (auto _ : state)
        for (int i = 0; i < 800; ++i) benchmark::DoNotOptimize(world.FindObjectOfType<Controller>(true));
}
BENCHMARK(Find800TimesByTypeAmong2000Objects)->Unit(benchmark::kMillisecond);

void Copy300ObjectTemplate(benchmark::State& state) {
    World world;
    GameObject* tmpl = world.CreateObject("template", nullptr, true);
    GameObject* prev = tmpl;
    for (int i = 0; i < 299; ++i) {
        // Every tenth part hangs directly from the template and the others from the part before,
        // giving 30 chains up to ten deep. Part 10 starts a new chain, yet its reference still
        // points at part 9 in the previous one.
        GameObject* o = world.CreateObject("part" + std::to_string(i), (i % 10 == 0 ? tmpl : prev)->transform);
        o->AddComponent<Idle>()->other = prev;
        prev = o;
    }
    for (auto _ : state) {
        GameObject* copy = world.Instantiate(tmpl);
        benchmark::DoNotOptimize(copy);
        // Each copy is destroyed and flushed off the clock, so the world is back to one template
        // before the next round.
        state.PauseTiming();
        world.Destroy(copy);
        world.FlushDestroys();
        state.ResumeTiming();
    }
}
BENCHMARK(Copy300ObjectTemplate)->Unit(benchmark::kMillisecond);

void Load5000ObjectScene(benchmark::State& state) {
    std::string text = "{ \"objects\": [";
    // 50 walls with 99 children each make 50 * 100 = 5,000 objects.
    for (int w = 0; w < 50; ++w) {
        text += std::string(w ? "," : "") + "{ \"name\": \"wall" + std::to_string(w) + "\", \"rot\": [0, 90, 0], \"children\": [";
        for (int i = 0; i < 99; ++i)
            text += std::string(i ? "," : "") + "{ \"name\": \"thing" + std::to_string(i) +
                    "\", \"pos\": [1, 2, 3], \"components\": [ { \"type\": \"Idle\", \"value\": 2.5, \"other\": \"..\" } ] }";
        text += "] }";
    }
    text += "] }";
    for (auto _ : state) {
        World world;
        SceneLoader::LoadSceneText(text, "bench.json");
        benchmark::DoNotOptimize(world.objectCount());
        state.PauseTiming();
        // Emptied while the timer is paused, so the world's destructor, which runs on the clock,
        // has little left to do.
        world.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(Load5000ObjectScene)->Unit(benchmark::kMillisecond);
}  // namespace
