// pimzel: the game in a window, and the same binary for tests and tools.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/scene_loader.hpp"
#include "engine/platform/input_script.hpp"
#include "engine/platform/options.hpp"
#include "engine/platform/sdl_backend.hpp"
#include "engine/platform/session.hpp"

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
        Session session(options);
        // Headless runs without a screenshot need no GL at all.
        if (!options.headless || !options.screenshot.empty()) {
            auto backend = std::make_unique<SdlBackend>();
            std::string error;
            if (!backend->Open(options, &error)) {
                std::fprintf(stderr, "pimzel: cannot open the window: %s\n", error.c_str());
                return 1;
            }
            session.SetBackend(std::move(backend));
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
