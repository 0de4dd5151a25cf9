/*
 * Builds object trees from JSON scene and template text. Parse turns the text into JSON and parser
 * failures into SceneErrors; a Builder then walks the JSON recursively, giving each object its
 * header, then its components, then its children, with included files built in place. References
 * are collected on the way and resolved once the whole tree exists, so a field may name an object
 * that comes later. Building runs between BeginLoad and EndLoad or EndLoadFor on the current
 * World, and a failure destroys the top-level objects made so far before the error goes on.
 */
#include "engine/core/scene/scene_loader.hpp"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/fields/load_context.hpp"
#include "engine/core/json_limits.hpp"
#include "engine/core/user_error.hpp"
#include "engine/core/objects/world.hpp"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {
// byte is nlohmann's 1-based position of the last character read, so the loop counts the
// characters before it: for "{", a newline and " x" with byte 4 it passes three and gives 2:2, the
// x. Byte 0 gives 1:1, since i + 1 < byte cannot wrap as byte - 1 would. Columns count bytes, so a
// UTF-8 letter may take several.
std::string LineAndColumn(const std::string& text, size_t byte) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') { ++line; col = 1; } else { ++col; }
    }
    return std::to_string(line) + ":" + std::to_string(col);
}

// The reason in one of nlohmann's messages, without its "[json.exception.type_error.302] " tag.
std::string JsonReason(const json::exception& e) {
    std::string what = e.what();
    if (!what.empty() && what[0] == '[') {
        size_t end = what.find("] ");
        if (end != std::string::npos) what = what.substr(end + 2);
    }
    return what;
}

// The handlers go from special to general: parse_error derives from json::exception and would lose
// its line and column if that one came first. A limit error keeps its own text, with no label
// added here.
json Parse(const std::string& text, const std::string& label) {
    try {
        return ParseJsonLimited(text, label);
    } catch (const JsonLimitError& e) {
        throw SceneError(e.what());
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        // nlohmann's message starts with "[json.exception.parse_error.101] parse error at line 3, column 7: ..."
        size_t colon = what.find(": ");
        std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
        throw SceneError(label + ":" + LineAndColumn(text, e.byte) + ": malformed JSON: " + reason);
    } catch (const json::exception& e) {
        // A number beyond a double's range ("4e308") and the like.
        throw SceneError(label + ": malformed JSON: " + JsonReason(e));
    }
}

// Objects nest at most this deep, includes counted in, so the builder's recursion stays small.
constexpr int kMaxObjectDepth = 256;

// Builds objects from JSON; errors carry the file and the JSON place.
class Builder : public RefResolver {
public:
    explicit Builder(bool asTemplate) : asTemplate_(asTemplate) {}

    // Depth guard and error wrapper around BuildObjectHere. The innermost call catches a
    // json::exception and names its own place; the SceneError it throws then passes through the
    // outer levels unchanged. Once raised, the count is lowered again on each way out.
    GameObject* BuildObject(const json& j, const std::string& file, const std::string& place, Transform* parent) {
        if (objectDepth_ >= kMaxObjectDepth)
            Fail(file, place, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        ++objectDepth_;
        GameObject* o = nullptr;
        try {
            o = BuildObjectHere(j, file, place, parent);
        } catch (const json::exception& e) {
            // Whatever the checks missed is still this file's fault, never an abort.
            --objectDepth_;
            Fail(file, place, JsonReason(e));
        } catch (...) {
            --objectDepth_;
            throw;
        }
        --objectDepth_;
        return o;
    }

    GameObject* BuildObjectHere(const json& j, const std::string& file, const std::string& place, Transform* parent) {
        if (!j.is_object()) Fail(file, place, "expected an object {...}, found " + fieldjson::Describe(j));
        if (j.contains("include")) return BuildInclude(j, file, place, parent);

        if (j.contains("name") && !j["name"].is_string())
            Fail(file, place + "/name", "expected a text, found " + fieldjson::Describe(j["name"]));
        std::string name = j.value("name", "");
        GameObject* o = World::current().CreateObject(name.empty() ? "GameObject" : name, parent, asTemplate_ && !parent);
        // Recorded right after creation, so that a failure further down still finds this object
        // through top() and destroys it.
        if (!parent) top_.push_back(o);
        static const std::set<std::string> keys = {"name", "active", "layer", "tag", "pos", "rot", "scale",
                                                   "components", "children", "comment"};
        // A key nobody reads is a typo by whoever wrote the scene: a failure in tests,
        // an error line in the game, which loads the rest without it.
        for (auto it = j.begin(); it != j.end(); ++it)
            PIMZEL_USER_ERROR(keys.count(it.key()), "SCENE",
                              At(file, place) + "unknown key '" + it.key() + "' of object '" + o->name + "'");
        ApplyHeader(o, j, file, place);

        if (j.contains("components")) {
            const json& cs = j["components"];
            if (!cs.is_array()) Fail(file, place + "/components", "expected a list of components");
            for (size_t i = 0; i < cs.size(); ++i) BuildComponent(o, cs[i], file, place + "/components/" + std::to_string(i));
        }
        if (j.contains("children")) {
            const json& ch = j["children"];
            if (!ch.is_array()) Fail(file, place + "/children", "expected a list of objects");
            for (size_t i = 0; i < ch.size(); ++i) BuildObject(ch[i], file, place + "/children/" + std::to_string(i), o->transform);
        }
        return o;
    }

    // Runs after all building, when later objects and names overridden beside an include are in
    // place. A path such as cat#CatScript splits at the # into the object path cat and the type
    // name CatScript; without a # the type name is empty.
    void ResolveReferences() {
        for (const DeferredRef& d : ctx_.deferred) {
            // Relative paths start at the object that holds the field, so this is set before each
            // lookup.
            holder_ = d.holder;
            GameObject* target = ResolveObject(d.path.substr(0, d.path.find('#')));
            std::string typeName = d.path.find('#') == std::string::npos ? "" : d.path.substr(d.path.find('#') + 1);
            if (!target) throw SceneError(d.where + ": no object at path '" + d.path + "'");
            if (!d.assign(d.slot, d.user, target, typeName))
                throw SceneError(d.where + ": object '" + target->transform->path() + "' has no fitting " + d.wanted +
                                 (typeName.empty() ? "" : " '" + typeName + "'"));
        }
    }

    GameObject* ResolveObject(const std::string& path) override {
        if (path.empty()) return nullptr;
        if (path[0] == '/') {
            // "/room/wall kitchen" gives first = "room" and tail = "wall kitchen". Top-level names
            // may repeat: when one match lacks the tail, the search goes on to the next.
            std::string rest = path.substr(1);
            std::string first = rest.substr(0, rest.find('/'));
            std::string tail = rest.find('/') == std::string::npos ? "" : rest.substr(rest.find('/') + 1);
            for (GameObject* t : top_)
                if (t->name == first) {
                    Transform* found = tail.empty() ? t->transform : t->transform->Find(tail);
                    if (found) return found->gameObject();
                }
            return nullptr;
        }
        Transform* t = holder_ ? holder_->transform->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }

    const std::vector<GameObject*>& top() const { return top_; }

private:
    static std::string At(const std::string& file, const std::string& place) {
        return file + ": at " + (place.empty() ? "/" : place) + ": ";
    }

    [[noreturn]] static void Fail(const std::string& file, const std::string& place, const std::string& why) {
        throw SceneError(At(file, place) + why);
    }

    // Changes only what the JSON names, so BuildInclude can call it a second time to lay its
    // overrides over the included file's values. A bad value is reported at its own key, such as
    // /objects/0/pos.
    void ApplyHeader(GameObject* o, const json& j, const std::string& file, const std::string& place) {
        LoadContext scratch;
        auto read = [&](const char* key, auto& value) {
            if (!j.contains(key)) return;
            try {
                FieldTraits<std::decay_t<decltype(value)>>::Ops().fromJson(&value, j[key], scratch);
            } catch (const FieldError& e) {
                Fail(file, place + "/" + key, e.what());
            }
        };
        if (j.contains("name") && j["name"].is_string()) o->name = j["name"].get<std::string>();
        // Read into a copy, so that a change goes through SetActive and an unchanged value calls
        // nothing.
        bool active = o->activeSelf();
        read("active", active);
        read("layer", o->layer);
        read("tag", o->tag);
        read("pos", o->transform->localPosition);
        if (j.contains("rot")) {
            Vector3 e;
            read("rot", e);
            o->transform->SetLocalEulerAngles(e);
        }
        if (j.contains("scale")) {
            if (j["scale"].is_number()) {
                float s = 1;
                read("scale", s);
                o->transform->localScale = {s, s, s};
            } else {
                read("scale", o->transform->localScale);
            }
        }
        if (active != o->activeSelf()) o->SetActive(active);
    }

    GameObject* BuildInclude(const json& j, const std::string& file, const std::string& place, Transform* parent) {
        if (!j["include"].is_string()) Fail(file, place + "/include", "expected a file name");
        // Without components and children: beside an include those are reported as unknown and not
        // read.
        static const std::set<std::string> keys = {"include", "name", "active", "layer", "tag", "pos", "rot", "scale", "comment"};
        for (auto it = j.begin(); it != j.end(); ++it)
            PIMZEL_USER_ERROR(keys.count(it.key()), "SCENE", At(file, place) + "unknown key '" + it.key() + "' beside an include");
        // Relative to the including file: walls/kitchen.json named in scenes/main.json opens
        // scenes/walls/kitchen.json. The normal form folds ".." parts by text alone, without
        // asking the disk.
        fs::path inc = fs::path(file).parent_path() / j["include"].get<std::string>();
        std::string incFile = inc.lexically_normal().string();
        // The 33rd nested include fails. depth_ is not lowered on an error, since an error ends
        // the whole load and its Builder with it.
        if (++depth_ > 32) Fail(file, place, "includes nest too deep (a file includes itself?)");
        std::string text;
        try {
            // Only the opening is guarded here: that failure is reported at the include, while
            // malformed JSON keeps the included file's own name, line and column.
            text = SceneLoader::ReadSceneText(incFile);
        } catch (const SceneError&) {
            Fail(file, place + "/include", "cannot open included file '" + incFile + "'");
        }
        // The place starts again at the root because it now belongs to incFile; parent stays the
        // same, so the included root takes the include's position in the tree.
        GameObject* o = BuildObject(Parse(text, incFile), incFile, "", parent);
        --depth_;
        ApplyHeader(o, j, file, place);
        return o;
    }

    void BuildComponent(GameObject* o, const json& j, const std::string& file, const std::string& place) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
            Fail(file, place, "a component needs a \"type\"");
        std::string typeName = j["type"].get<std::string>();
        const ComponentType* type = ComponentRegistry::Find(typeName);
        // A registered type without a create function counts as unknown as well.
        if (!type || !type->create) Fail(file, place + "/type", "unknown component type '" + typeName + "'");
        Component* c = o->AddComponentByTypeName(typeName);
        ctx_.holder = o;
        ctx_.where = file + ": at " + place + " (object '" + o->transform->path() + "', " + typeName + ")";
        try {
            JsonFieldReader reader(j, ctx_, {"type", "enabled", "comment"});
            c->fields(reader);
            try {
                reader.CheckAllKeysUsed();
            } catch (const FieldError& e) {
                // The known fields are read by now; the game goes on without the stray one.
                PIMZEL_USER_ERROR(false, "SCENE", ctx_.where + ": " + e.what());
            }
            // Applied after the fields, so SetEnabled acts on a component whose plain values are
            // loaded; deferred references are still unresolved then.
            if (j.contains("enabled")) {
                if (!j["enabled"].is_boolean()) throw FieldError("'enabled' expects true or false");
                c->SetEnabled(j["enabled"].get<bool>());
            }
        } catch (const FieldError& e) {
            throw SceneError(ctx_.where + ": " + e.what());
        } catch (const json::exception& e) {
            throw SceneError(ctx_.where + ": " + JsonReason(e));
        }
    }

    bool asTemplate_;
    // Shared by all components of the load; its deferred list grows until ResolveReferences works
    // through it.
    LoadContext ctx_;
    GameObject* holder_ = nullptr;
    std::vector<GameObject*> top_;
    // Nested includes, counted apart from objectDepth_, where an include takes two levels: its own
    // and that of the included root.
    int depth_ = 0;
    int objectDepth_ = 0;
};

// Undoes a half-built load so a failed file leaves no objects behind.
void DestroyTops(const std::vector<GameObject*>& tops) {
    for (GameObject* o : tops) World::current().Destroy(o);
    World::current().FlushDestroys();
}
}  // namespace

void SceneLoader::LoadSceneText(const std::string& text, const std::string& label) {
    // Parsed before BeginLoad, so malformed JSON throws with the world untouched.
    json j = Parse(text, label);
    World& w = World::current();
    Builder b(false);
    w.BeginLoad();
    try {
        // A bare list is accepted as well as an object with "objects"; error places read
        // /objects/0 and so on in both cases.
        const json* objects = &j;
        if (j.is_object()) {
            if (!j.contains("objects")) throw SceneError(label + ": at /: a scene needs \"objects\": [...]");
            objects = &j["objects"];
        }
        if (!objects->is_array()) throw SceneError(label + ": at /objects: expected a list of objects");
        for (size_t i = 0; i < objects->size(); ++i)
            b.BuildObject((*objects)[i], label, "/objects/" + std::to_string(i), nullptr);
        // Comes before EndLoad, so the objects wake with their references set.
        b.ResolveReferences();
    } catch (...) {
        w.EndLoadFor(nullptr);
        DestroyTops(b.top());
        throw;
    }
    w.EndLoad();
}

std::string SceneLoader::ReadSceneText(const std::string& path) {
    // Binary mode keeps the bytes as they are, so the parser's offsets match the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SceneError(path + ": cannot open the file");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The path doubles as the label: it names the file in errors and gives the folder that includes
// start from.
void SceneLoader::LoadSceneFile(const std::string& path) { LoadSceneText(SceneLoader::ReadSceneText(path), path); }

GameObject* SceneLoader::LoadTemplateFile(const std::string& path, const std::string& templateName) {
    json j = Parse(SceneLoader::ReadSceneText(path), path);
    Builder b(true);
    GameObject* root = nullptr;
    World::current().BeginLoad();
    try {
        root = b.BuildObject(j, path, "", nullptr);
        b.ResolveReferences();
    } catch (...) {
        World::current().EndLoadFor(nullptr);
        DestroyTops(b.top());
        throw;
    }
    // Success ends with EndLoadFor(nullptr) too, where a scene calls EndLoad, because a template
    // stays outside the scene.
    World::current().EndLoadFor(nullptr);
    root->SetTemplateName(templateName);
    return root;
}
