#include "engine/core/scene/scene_manager.hpp"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/json_limits.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/objects/world.hpp"

namespace fs = std::filesystem;

namespace {
std::string pending;
std::string active;
std::optional<std::vector<std::string>> baseRoots;  // unset: the roots as the first scene found them

}  // namespace

// A fresh game has no scene change waiting from the last one.
STATIC_RESET(SceneManager) { pending.clear(); }

std::string SceneManager::ResolvePath(const std::string& name) {
    std::error_code ec;
    if (fs::is_regular_file(name, ec)) return name;
    return Resources::FindFile(name, {"", ".json"});
}

void SceneManager::SetBaseRoots(std::vector<std::string> roots) { baseRoots = std::move(roots); }

const std::string& SceneManager::pendingScene() { return pending; }
const std::string& SceneManager::activeScenePath() { return active; }

void SceneManager::LoadScene(const std::string& nameOrPath) {
    std::string path = ResolvePath(nameOrPath);
    if (path.empty()) {
        Log::Error("SCENE", "no such scene: " + nameOrPath + " (staying in " + active + ")");
        return;
    }
    pending = path;
}

void SceneManager::DontDestroyOnLoad(GameObject* o) {
    if (!o) return;
    o->transform->root()->gameObject()->survivesSceneChange = true;
}

void SceneManager::SwitchTo(const std::string& nameOrPath) {
    std::string path = ResolvePath(nameOrPath);
    if (path.empty()) throw SceneError(nameOrPath + ": no such scene file");
    // Read and parse before anything goes, so a broken file leaves the game where it is.
    std::string text = SceneLoader::ReadSceneText(path);
    bool readable = true;
    try {
        ParseJsonLimited(text, path);
    } catch (const std::exception&) {
        readable = false;
    }
    if (!readable) SceneLoader::LoadSceneText(text, path);  // throws the parser's message with line and column
    if (!baseRoots) baseRoots = Resources::Roots();
    std::vector<std::string> roots = *baseRoots;
    roots.push_back(fs::path(path).parent_path().string());
    World::current().ClearExceptSurvivors();
    Resources::SetRoots(roots);
    active = path;
    SceneLoader::LoadSceneText(text, path);
}

void SceneManager::ApplyPendingChange() {
    if (pending.empty()) return;
    std::string path;
    path.swap(pending);  // a request made while the new scene wakes waits for the next frame's end
    try {
        SwitchTo(path);
    } catch (const SceneError& e) {
        Log::Error("SCENE", std::string("could not change the scene: ") + e.what());
    }
}
