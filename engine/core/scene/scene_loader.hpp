#pragma once
// Scene and template files: JSON (comments allowed) object trees.
//
//   { "name": "Main Scene", "objects": [ <object>, ... ] }        a scene
//   <object>                                                        a template
//   <object> = { "name": "fridge", "active": true, "layer": 0, "tag": "",
//                "pos": [x, y, z], "rot": [x, y, z] (Euler degrees), "scale": [x, y, z] or s,
//                "components": [ { "type": "SpriteRenderer", "enabled": true, <fields> } ],
//                "children": [ <object>, ... ] }
//            | { "include": "walls/kitchen.json", <name/active/layer/pos/rot/scale overrides> }
//
// References name objects by path: "/room/wall kitchen" from the top of the
// file, "mask", "../door" from the object that holds the field, and for
// components the object's component of the field's type ("cat" or "cat#CatScript").
// "res:Details/fridge" names a template by resource path.
#include <stdexcept>
#include <string>

class GameObject;

// A scene file that cannot be used: the message names the file, the place and the reason.
struct SceneError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace SceneLoader {
// The whole text of a scene file. Throws SceneError naming the file.
std::string ReadSceneText(const std::string& path);
// Loads into the current world and wakes its objects. Throws SceneError.
void LoadSceneFile(const std::string& path);
void LoadSceneText(const std::string& text, const std::string& label);
// A template tree, kept outside the scene. Throws SceneError.
GameObject* LoadTemplateFile(const std::string& path, const std::string& templateName);
}  // namespace SceneLoader
