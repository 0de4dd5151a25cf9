// pimzel: the game in a window, and the same binary for tests and tools.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/user_error.hpp"
#include "engine/platform/input/input_script.hpp"
#include "engine/platform/options.hpp"
#include "engine/platform/sdl/sdl_backend.hpp"
#include "engine/platform/session.hpp"
#include "engine/platform/storage.hpp"
#include "frame/game_hooks.hpp"
#include "engine/bench/bench_run.hpp"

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
    // The game's way with the log and with misuse; tests and tools keep the defaults
    // (warnings on the terminal, misuse throws).
    Log::SetTerminalLevel(options.verbose ? Log::Level::Debug : Log::Level::Warning);
    UserErrors::SetHandler(&UserErrors::LogOnce);
    if (!options.dataDir.empty()) Storage::SetDataPath(options.dataDir);
    Storage::OpenLogFile();
    try {
        Session session(options, PimzelGameHooks());
        // Headless runs without a screenshot need no GL at all; --bench always draws.
        if (!options.headless || !options.screenshot.empty() || options.bench) {
            auto backend = std::make_unique<SdlBackend>();
            std::string error;
            if (!backend->Open(options, &error)) {
                Log::Error("RENDER", "cannot open the window: " + error);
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
        Log::Error("SCENE", e.what());
    } catch (const InputScriptError& e) {
        Log::Error("INPUT", e.what());
    }
    return 1;
}
