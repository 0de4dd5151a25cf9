#pragma once
// Scene changes. Any component may ask for the next scene at any time
// (SceneManager::LoadScene); the change happens at the very end of that frame,
// after drawing (step 12 in frame_loop.cpp), so the frame finishes in the scene
// it began in. Everything of the old scene goes then, templates included, except
// the trees marked with DontDestroyOnLoad: their components go on as they are in
// the new scene (no second Awake or Start, their fields and delayed calls kept) and
// keep updating. References from a kept component into the old scene become null.
// The game's statics and time go on too; a fresh game (Statics::ResetAll) is the
// session's business, not a scene change's.
#include <string>
#include <vector>

class GameObject;

namespace SceneManager {
// Asks for the scene "scenes/title", "content/scenes/demo.json" or a plain path.
// A name without a scene file is logged and ignored (the game stays where it is);
// of several requests in one frame the last one wins.
void LoadScene(const std::string& nameOrPath);
// Keeps the tree o belongs to (its top-level object with every child) through
// scene changes. Null is ignored.
void DontDestroyOnLoad(GameObject* o);

// The scene file asked for and not yet loaded; empty when none.
const std::string& pendingScene();
// The file of the scene loaded last; empty before the first.
const std::string& activeScenePath();

// "scenes/main", "content/scenes/demo.json" or a plain path as an existing file;
// empty when there is none.
std::string ResolvePath(const std::string& nameOrPath);
// Resource folders every scene searches; each scene adds its own folder after them
// (a scene brings its own templates: "Details/x" may sit beside the scene file).
void SetBaseRoots(std::vector<std::string> roots);
// Replaces the scene now, keeping the marked trees. Throws SceneError naming the
// file; when it cannot be read or is not JSON the current scene stays untouched.
void SwitchTo(const std::string& nameOrPath);
// The frame loop's last step: carries out the frame's request, if any. A scene
// that fails to load is logged and leaves the kept objects alone in the world.
void ApplyPendingChange();
}  // namespace SceneManager

// The short form components use, like the engine the game was designed for.
inline void DontDestroyOnLoad(GameObject* o) { SceneManager::DontDestroyOnLoad(o); }
