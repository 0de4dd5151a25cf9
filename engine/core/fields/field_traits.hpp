#pragma once
// How each kind of field is read from a scene file, copied, dumped and re-pointed.
// Kept free of the full JSON header so that component headers stay light; the
// JSON work happens in field_traits.cpp.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/fields/field_ops.hpp"
#include "engine/core/objects/handle.hpp"
#include "engine/core/math/math.hpp"

// Thrown while reading a field; the loader adds file, object and field.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A resource loaded by name (a sprite, a sound clip, an animation clip...).
// The type T provides `static T* Get(const std::string& name)` (null when
// missing, logged once) and `const std::string& resourceName() const`.
template <class T>
concept NamedResource = requires(const T& t, const std::string& n) {
    { T::Get(n) } -> std::convertible_to<T*>;
    { t.resourceName() } -> std::convertible_to<std::string>;
};

// A plain record whose members are listed by `void fields(FieldVisitor&)`.
template <class T>
concept FieldStruct = requires(T& t, FieldVisitor& f) { t.fields(f); } && !std::is_base_of_v<Component, T>;

namespace fieldjson {
// Out-of-line JSON helpers (field_traits.cpp).
bool IsNull(const nlohmann::json& j);
bool IsArray(const nlohmann::json& j);
size_t Size(const nlohmann::json& j);
const nlohmann::json& At(const nlohmann::json& j, size_t i);
std::string AsString(const nlohmann::json& j);  // throws FieldError when not a string
void SetNull(nlohmann::json& out);
void SetString(nlohmann::json& out, const std::string& s);
void SetArray(nlohmann::json& out);
nlohmann::json& PushBack(nlohmann::json& arr);
std::string Describe(const nlohmann::json& j);  // short text of a value for messages

// References are resolved after the file is read; `assign` gets the object at
// the path (never null) and the type after '#' (may be empty), and returns
// false when that object has no fitting component.
void DeferRef(const nlohmann::json& j, LoadContext& ctx, void* slot, void* user,
              bool (*assign)(void* slot, void* user, GameObject* o, const std::string& typeName),
              const char* wanted);
// Objects named "res:Details/fridge" are templates loaded by resource path.
GameObject* TemplateRef(const std::string& value);
std::string ObjectPath(const GameObject* o);
std::string ComponentPath(const Component* c);  // its object's path
// The first component on o that fits (of the type named after '#' when given).
Component* FindComponent(GameObject* o, const std::string& typeName, bool (*fits)(const Component*));
void ReadStruct(void* s, void (*visit)(void*, FieldVisitor&), const nlohmann::json& j, LoadContext& ctx);
void WriteStruct(const void* s, void (*visit)(void*, FieldVisitor&), nlohmann::json& out);
void RemapStruct(void* s, void (*visit)(void*, FieldVisitor&), const RefRemap& map);
void CopyStruct(void* dst, const void* src, void (*visit)(void*, FieldVisitor&));
}  // namespace fieldjson

template <class T, class Enable = void> struct FieldTraits;

// Values with out-of-line JSON support.
#define PIMZEL_VALUE_FIELD(T)                       \
    template <> struct FieldTraits<T> {             \
        static const FieldOps& Ops();               \
    };
PIMZEL_VALUE_FIELD(bool)
PIMZEL_VALUE_FIELD(int)
PIMZEL_VALUE_FIELD(float)
PIMZEL_VALUE_FIELD(double)
PIMZEL_VALUE_FIELD(std::string)
PIMZEL_VALUE_FIELD(Vector2)
PIMZEL_VALUE_FIELD(Vector3)
PIMZEL_VALUE_FIELD(Vector4)
PIMZEL_VALUE_FIELD(Color)
PIMZEL_VALUE_FIELD(Quaternion)
PIMZEL_VALUE_FIELD(Ref<GameObject>)
PIMZEL_VALUE_FIELD(Ref<Transform>)
#undef PIMZEL_VALUE_FIELD

// Enums read as their integer value.
template <class E> struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void copy(void* d, const void* s) { *static_cast<E*>(d) = *static_cast<const E*>(s); }
    static void fromJson(void* d, const nlohmann::json& j, LoadContext& ctx) {
        int v = 0;
        FieldTraits<int>::Ops().fromJson(&v, j, ctx);
        *static_cast<E*>(d) = E(v);
    }
    static void toJson(const void* s, nlohmann::json& out) {
        int v = int(*static_cast<const E*>(s));
        FieldTraits<int>::Ops().toJson(&v, out);
    }
    static const FieldOps& Ops() {
        static const FieldOps ops{copy, fromJson, toJson, nullptr, "enum"};
        return ops;
    }
};

// A reference to a component (or an interface a component implements), found
// on the object at the path by the field's type.
template <class T> struct FieldTraits<Ref<T>, std::enable_if_t<!std::is_same_v<T, GameObject> && !std::is_same_v<T, Transform>>> {
    static bool fits(const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }
    static void copy(void* d, const void* s) { *static_cast<Ref<T>*>(d) = *static_cast<const Ref<T>*>(s); }
    static bool assign(void* slot, void*, GameObject* o, const std::string& typeName) {
        Component* c = fieldjson::FindComponent(o, typeName, fits);
        if (!c) return false;
        *static_cast<Ref<T>*>(slot) = dynamic_cast<T*>(c);
        return true;
    }
    static void fromJson(void* d, const nlohmann::json& j, LoadContext& ctx) {
        *static_cast<Ref<T>*>(d) = nullptr;
        fieldjson::DeferRef(j, ctx, d, nullptr, assign, "component");
    }
    static void toJson(const void* s, nlohmann::json& out) {
        const T* p = static_cast<const Ref<T>*>(s)->get();
        if (p) fieldjson::SetString(out, fieldjson::ComponentPath(dynamic_cast<const Component*>(p)));
        else fieldjson::SetNull(out);
    }
    static void remap(void* v, const RefRemap& map) {
        Ref<T>& r = *static_cast<Ref<T>*>(v);
        if (r.dangling()) map.Stale();
        else if (T* p = r.get()) r = dynamic_cast<T*>(map.Map(dynamic_cast<Component*>(p)));
    }
    static const FieldOps& Ops() {
        static const FieldOps ops{copy, fromJson, toJson, remap, "component reference"};
        return ops;
    }
};

// A resource by name.
template <class T> struct FieldTraits<T*, std::enable_if_t<NamedResource<T>>> {
    static void copy(void* d, const void* s) { *static_cast<T**>(d) = *static_cast<T* const*>(s); }
    static void fromJson(void* d, const nlohmann::json& j, LoadContext&) {
        *static_cast<T**>(d) = fieldjson::IsNull(j) ? nullptr : T::Get(fieldjson::AsString(j));
    }
    static void toJson(const void* s, nlohmann::json& out) {
        const T* p = *static_cast<T* const*>(s);
        if (p) fieldjson::SetString(out, p->resourceName());
        else fieldjson::SetNull(out);
    }
    static const FieldOps& Ops() {
        static const FieldOps ops{copy, fromJson, toJson, nullptr, "resource"};
        return ops;
    }
};

// A record listed by its own fields().
template <class S> struct FieldTraits<S, std::enable_if_t<FieldStruct<S>>> {
    static void visit(void* s, FieldVisitor& f) { static_cast<S*>(s)->fields(f); }
    static void copy(void* d, const void* s) { fieldjson::CopyStruct(d, s, visit); }
    static void fromJson(void* d, const nlohmann::json& j, LoadContext& ctx) { fieldjson::ReadStruct(d, visit, j, ctx); }
    static void toJson(const void* s, nlohmann::json& out) { fieldjson::WriteStruct(s, visit, out); }
    static void remap(void* v, const RefRemap& map) { fieldjson::RemapStruct(v, visit, map); }
    static const FieldOps& Ops() {
        static const FieldOps ops{copy, fromJson, toJson, remap, "record"};
        return ops;
    }
};

// Lists of any of the above.
template <class T> struct FieldTraits<std::vector<T>> {
    using Elem = FieldTraits<T>;
    static void copy(void* d, const void* s) {
        auto& dst = *static_cast<std::vector<T>*>(d);
        const auto& src = *static_cast<const std::vector<T>*>(s);
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) Elem::Ops().copy(&dst[i], &src[i]);
    }
    static void fromJson(void* d, const nlohmann::json& j, LoadContext& ctx) {
        auto& v = *static_cast<std::vector<T>*>(d);
        if (!fieldjson::IsArray(j)) throw FieldError("expected a list, found " + fieldjson::Describe(j));
        v.clear();
        v.resize(fieldjson::Size(j));  // sized once: deferred references keep element addresses
        for (size_t i = 0; i < v.size(); ++i) {
            try {
                Elem::Ops().fromJson(&v[i], fieldjson::At(j, i), ctx);
            } catch (const FieldError& e) {
                throw FieldError("item " + std::to_string(i) + ": " + e.what());
            }
        }
    }
    static void toJson(const void* s, nlohmann::json& out) {
        const auto& v = *static_cast<const std::vector<T>*>(s);
        fieldjson::SetArray(out);
        for (const T& e : v) Elem::Ops().toJson(&e, fieldjson::PushBack(out));
    }
    static void remap(void* p, const RefRemap& map) {
        auto& v = *static_cast<std::vector<T>*>(p);
        if (Elem::Ops().remap)
            for (T& e : v) Elem::Ops().remap(&e, map);
    }
    static const FieldOps& Ops() {
        static const FieldOps ops{copy, fromJson, toJson, Elem::Ops().remap ? remap : nullptr, "list"};
        return ops;
    }
};

// vector<bool> has no element addresses; it gets its own out-of-line traits.
template <> struct FieldTraits<std::vector<bool>> {
    static const FieldOps& Ops();
};
