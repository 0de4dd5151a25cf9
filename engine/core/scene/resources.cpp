/*
 * Turns resource names into files by searching the root folders in order, and caches the template
 * trees loaded from them. ReadText and LoadTemplate both go through FindFile, which gives an empty
 * path when nothing fits. Each cached tree belongs to one World, so ForgetTemplates has to drop
 * that World's entries before its objects go away, or LoadTemplate would hand out dangling roots.
 */
#include "engine/core/scene/resources.hpp"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/objects/world.hpp"

namespace fs = std::filesystem;

namespace {
std::vector<std::string>& RootList() {
    static std::vector<std::string> r = {
#ifdef PIMZEL_ASSET_DIR
        PIMZEL_ASSET_DIR,
#endif
#ifdef PIMZEL_SOURCE_DIR
        std::string(PIMZEL_SOURCE_DIR) + "/content",
#endif
    };
    return r;
}
std::set<std::string>& Reported() {
    static std::set<std::string> s;
    return s;
}
// Does not own the tree: root is a plain pointer, good only while its world keeps the object.
struct TemplateEntry {
    World* world;
    GameObject* root;
};
std::unordered_map<std::string, TemplateEntry>& Templates() {
    static std::unordered_map<std::string, TemplateEntry> t;
    return t;
}
}  // namespace

void Resources::SetRoots(std::vector<std::string> roots) { RootList() = std::move(roots); }

const std::vector<std::string>& Resources::Roots() { return RootList(); }

std::string Resources::FindFile(const std::string& name, const std::vector<std::string>& extensions) {
    // Resource names never climb out of the asset folders.
    if (name.empty() || name.find("..") != std::string::npos) return "";
    // Roots outrank extensions: with "" and ".json", x.json in the first root beats a plain x in
    // the second.
    for (const auto& root : RootList())
        for (const auto& ext : extensions) {
            fs::path p = fs::path(root) / (name + ext);
            std::error_code ec;
            if (fs::is_regular_file(p, ec)) return p.string();
        }
    return "";
}

std::optional<std::string> Resources::ReadText(const std::string& name, const std::vector<std::string>& extensions) {
    std::string path = FindFile(name, extensions);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

GameObject* Resources::LoadTemplate(const std::string& name) {
    World& w = World::current();
    auto& t = Templates();
    // An entry made for another World counts as absent and is overwritten below.
    if (auto it = t.find(name); it != t.end() && it->second.world == &w) return it->second.root;
    std::string path = FindFile(name, {".json"});
    if (path.empty()) {
        ReportMissing("template", name);
        return nullptr;
    }
    GameObject* root = SceneLoader::LoadTemplateFile(path, name);
    // Stored only after a successful load: LoadTemplateFile throws on failure, so a broken
    // template is tried again next time.
    t[name] = TemplateEntry{&w, root};
    return root;
}

void Resources::ForgetTemplates(World* world) {
    std::erase_if(Templates(), [&](const auto& e) { return e.second.world == world; });
}

void Resources::ReportMissing(const std::string& kind, const std::string& name) {
    if (Reported().insert(kind + ":" + name).second) Log::Error("RESOURCE", "missing " + kind + ": " + name);
}
