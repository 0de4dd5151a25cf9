/*
 * Turns its arguments into a command line, runs a Session with the game's hooks on it until the
 * session ends, and returns the final state as JSON.
 */
#include "tests/support/main_scene_run.hpp"

#include "engine/platform/session.hpp"
#include "frame/game_hooks.hpp"

std::string RunMainScene(const std::filesystem::path& data, const std::string& script, int frames,
                         const std::vector<std::string>& moreArgs) {
    std::vector<std::string> args = {"--headless", "--frames", std::to_string(frames), "--data", data.string(),
                                     "--scene", "scenes/main"};
    if (!script.empty()) {
        args.push_back("--input");
        args.push_back(script);
    }
    args.insert(args.end(), moreArgs.begin(), moreArgs.end());
    Session s(ParseOptions(args), PimzelGameHooks());
    s.LoadFirstScene();
    // Step does the work and tells whether to go on, so the body stays empty.
    while (s.Step()) {
    }
    s.Finish();
    return s.StateJson();
}
