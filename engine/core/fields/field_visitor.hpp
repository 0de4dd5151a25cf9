#pragma once
// Reflection-lite: each component lists its fields once, by name, in
//     void fields(FieldVisitor& f) override { f("linksTo", linksTo); f("state", state); }
// and that one list serves the scene loader, the copy of a template (references
// into the template re-pointed into the copy), the debug state dump and the
// clearing of references to destroyed objects. Working state that is not
// authored, but holds references the engine should clear on destroy or show in
// the state dump, is listed with f.State("name", value).
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/math/math.hpp"

#include "engine/core/fields/field_traits.hpp"

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Visit(const FieldRef& f) = 0;

    template <class T> void operator()(const char* name, T& value);
    // A number the scene must give within `range`: f("tilePixels", tilePixels, {1, 4096}).
    template <class T> void operator()(const char* name, T& value, FieldRange range);
    template <class T> void State(const char* name, T& value);
};

template <class T> void FieldVisitor::operator()(const char* name, T& value) {
    Visit(FieldRef{name, &value, &FieldTraits<T>::Ops(), true});
}
template <class T> void FieldVisitor::operator()(const char* name, T& value, FieldRange range) {
    static_assert(std::is_arithmetic_v<T>, "a range fits numbers only");
    Visit(FieldRef{name, &value, &FieldTraits<T>::Ops(), true, range});
}
template <class T> void FieldVisitor::State(const char* name, T& value) {
    Visit(FieldRef{name, &value, &FieldTraits<T>::Ops(), false});
}
