#pragma once
// Reading and writing a component's listed field by name, for partners whose
// class lands later (accessories, text views, sprite renderers): the field list
// each component keeps for its scene file says where the value lives.
#include <string>

#include "engine/core/objects/component.hpp"
#include "engine/core/fields/field_visitor.hpp"

namespace field_lookup {
template <class T> class Finder : public FieldVisitor {
public:
    explicit Finder(const char* wanted) : wanted_(wanted) {}
    void Visit(const FieldRef& f) override {
        if (!found && f.ops == &FieldTraits<T>::Ops() && wanted_ == f.name) found = static_cast<T*>(f.addr);
    }
    T* found = nullptr;

private:
    std::string wanted_;
};
}  // namespace field_lookup

// The field of that name and type; null when the component lists none.
template <class T> T* FindField(Component* c, const char* name) {
    if (!c) return nullptr;
    field_lookup::Finder<T> finder(name);
    c->fields(finder);
    return finder.found;
}

// The first component of that type name on the object; null when there is none.
inline Component* ComponentNamed(GameObject* o, const char* typeName) {
    return o ? o->GetComponentByTypeName(typeName) : nullptr;
}
