#pragma once
// Resource loading by path ("Details/fridge", "sounds/poof1", "translation_1.1"),
// resolved under the asset folders. A missing resource is logged once and skipped.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameObject;
class World;

namespace Resources {
// Folders searched in order; the built assets first, then the content sources.
void SetRoots(std::vector<std::string> roots);
const std::vector<std::string>& Roots();
// The first existing file among the roots for name + one of the extensions
// ("" means the name as it is). Empty when there is none.
std::string FindFile(const std::string& name, const std::vector<std::string>& extensions);
std::optional<std::string> ReadText(const std::string& name, const std::vector<std::string>& extensions);

// A template object tree loaded from "<name>.json", kept outside the scene.
GameObject* LoadTemplate(const std::string& name);
void ForgetTemplates(World* world);

// Logs "missing resource: ..." once per name.
void ReportMissing(const std::string& kind, const std::string& name);
}  // namespace Resources

// A cache of loaded resources of one type, by name. T provides
//   static std::unique_ptr<T> Load(const std::string& name)   (null when missing)
template <class T> class ResourceCache {
public:
    static T* Get(const std::string& name) {
        auto& m = Map();
        auto it = m.find(name);
        if (it != m.end()) return it->second.get();
        std::unique_ptr<T> r = T::Load(name);
        if (!r) Resources::ReportMissing(T::kResourceKind, name);
        T* raw = r.get();
        m.emplace(name, std::move(r));
        return raw;
    }
    static void Clear() { Map().clear(); }

private:
    static std::map<std::string, std::unique_ptr<T>>& Map() {
        static std::map<std::string, std::unique_ptr<T>> m;
        return m;
    }
};
