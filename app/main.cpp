// pimzel: the game in a window, and the same binary for tests and tools.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/scene_loader.hpp"
#include "tests/bench/walls/bench_run.hpp"
#include "engine/platform/input_script.hpp"
#include "engine/platform/options.hpp"
#include "engine/platform/sdl_backend.hpp"
#include "engine/platform/session.hpp"
#include "frame/game_hooks.hpp"

int main(int argc, char** argv) {
    Options options;
    try {
        options = ParseOptions(argc, argv);
    } catch (const OptionsError& e) {
        std::fprintf(stderr, "pimzel: %s\n%s", e.what(), UsageText());
        return 2;
    }
    if (options.help) {
        std::printf("%s", UsageText());
        return 0;
    }
    try {
        Session session(options, PimzelGameHooks());
        // Headless runs without a screenshot need no GL at all; --bench always draws.
        if (!options.headless || !options.screenshot.empty() || options.bench) {
            auto backend = std::make_unique<SdlBackend>();
            std::string error;
            if (!backend->Open(options, &error)) {
                std::fprintf(stderr, "pimzel: cannot open the window: %s\n", error.c_str());
                return 1;
            }
            session.SetBackend(std::move(backend));
        }
        if (options.bench) {
            // The comparison scene unless another was named (the demo's start-up, say).
            session.LoadScene(options.scene.empty() ? "scenes/bench_walls" : options.scene);
            std::printf("%s", FormatBenchFigures(RunBench(session)).c_str());
            std::fflush(stdout);
            return 0;
        }
        session.LoadFirstScene();
        return session.Run();
    } catch (const SceneError& e) {
        std::fprintf(stderr, "pimzel: %s\n", e.what());
    } catch (const InputScriptError& e) {
        std::fprintf(stderr, "pimzel: %s\n", e.what());
    }
    return 1;
}
