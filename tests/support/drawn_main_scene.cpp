/*
 * Turns the arguments into a command line, runs a complete headless session with it and reads back
 * the screenshot. The backend is attached before the scene loads, so it is there for the whole
 * run. Each failure is added to the running test with its reason, and the caller gets an empty
 * result.
 */
#include "tests/support/drawn_main_scene.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/platform/sdl/sdl_backend.hpp"
#include "engine/platform/session.hpp"
#include "frame/game_hooks.hpp"

std::optional<Image> DrawMainScene(const std::filesystem::path& dir, const std::string& script, int frames,
                                   const std::vector<std::string>& moreArgs) {
    std::string scriptFile = (dir / "input.txt").string(), shot = (dir / "shot.png").string();
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before the session opens it.
    std::ofstream(scriptFile) << script;
    std::vector<std::string> args = {"--headless", "--frames", std::to_string(frames), "--data", dir.string(),
                                     "--input", scriptFile, "--screenshot", shot, "--seed", "1", "--scene", "scenes/main"};
    args.insert(args.end(), moreArgs.begin(), moreArgs.end());
    Options options = ParseOptions(args);
    {
        // The inner block ends the session before the picture is loaded below.
        Session session(options, PimzelGameHooks());
        auto backend = std::make_unique<SdlBackend>();
        std::string error;
        if (!backend->Open(options, &error)) {
            ADD_FAILURE() << "no offscreen window: " << error;
            return std::nullopt;
        }
        session.SetBackend(std::move(backend));
        session.LoadFirstScene();
        if (int rc = session.Run(); rc != 0) {
            ADD_FAILURE() << "the game ended with " << rc;
            return std::nullopt;
        }
    }
    auto picture = Png::Load(shot);
    if (!picture) ADD_FAILURE() << "no screenshot at " << shot;
    return picture;
}
