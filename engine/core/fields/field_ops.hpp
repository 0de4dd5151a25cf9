#pragma once
// The type-erased description of one field: its address and what can be done with it.
#include <nlohmann/json_fwd.hpp>
#include <string>

class GameObject;
class Transform;
class Component;
class FieldVisitor;

// Maps references inside a copied template to their copies; anything not in the
// map (a reference outside the template) is kept.
class RefRemap {
public:
    virtual ~RefRemap() = default;
    virtual GameObject* Map(GameObject* o) const = 0;
    virtual Component* Map(Component* c) const = 0;
    // A reference whose target was destroyed: it reads as null and is kept as it
    // is; the world check reports it.
    virtual void Stale() const {}
};

// Collects references that a scene file names by path, resolved once the whole
// file is built. Implemented by the scene loader.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    // The object at a path: "/a/b" from the file's top, "x/y" or "../x" from the
    // object that holds the field. Returns null when there is none.
    virtual GameObject* ResolveObject(const std::string& path) = 0;
};

struct LoadContext;

struct FieldOps {
    void (*copy)(void* dst, const void* src);
    // Reads a JSON value; throws FieldError with a reason when it does not fit.
    void (*fromJson)(void* dst, const nlohmann::json& j, LoadContext& ctx);
    void (*toJson)(const void* src, nlohmann::json& out);
    // Null when the type holds no references.
    void (*remap)(void* v, const RefRemap& map);
    const char* typeName;
};

// The numbers a scene may give a field, both ends included: a divisor or a
// count that only makes sense in a range is refused when the file is read.
struct FieldRange {
    double min = -1e308, max = 1e308;
};

struct FieldRef {
    const char* name;
    void* addr;
    const FieldOps* ops;
    bool authored;  // false: working state (not read from scenes, not copied)
    FieldRange range = {};
};

