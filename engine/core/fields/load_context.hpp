#pragma once
// What the scene loader carries while it reads fields: the object that holds
// them (for relative paths) and the references still to resolve.
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/fields/field_visitor.hpp"

struct DeferredRef {
    std::string path;
    std::string where;  // object, component and field, for the error message
    GameObject* holder;
    void* slot;
    void* user;
    bool (*assign)(void* slot, void* user, GameObject* o, const std::string& typeName);
    const char* wanted;
};

struct LoadContext {
    GameObject* holder = nullptr;
    std::string where;
    std::vector<DeferredRef> deferred;
};

// Reads the fields of a component or record from a JSON object; keys that name
// no field are an error, so a typo in a scene never goes unnoticed.
class JsonFieldReader : public FieldVisitor {
public:
    JsonFieldReader(const nlohmann::json& obj, LoadContext& ctx, std::set<std::string> ignoredKeys = {})
        : obj_(obj), ctx_(ctx), ignored_(std::move(ignoredKeys)) {}
    void Visit(const FieldRef& f) override;
    // Throws FieldError naming the first key that no field took.
    void CheckAllKeysUsed() const;

private:
    const nlohmann::json& obj_;
    LoadContext& ctx_;
    std::set<std::string> ignored_, used_;
};
