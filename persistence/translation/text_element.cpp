/*
 * Finds an object's text component by type name and reads or changes its fields by name. A field
 * that is missing or of another type makes a setter do nothing and a getter return an empty value.
 */
#include "persistence/translation/text_element.hpp"

#include "engine/core/objects/world.hpp"
#include "persistence/field_lookup.hpp"

namespace {
// Type names a text view may be registered under.
constexpr const char* kTextTypes[] = {"TextView", "Text", "TextMeshPro", "TextMeshProUGUI"};
}

Component* TextElement::Of(GameObject* o) {
    if (!o) return nullptr;
    // The order of kTextTypes decides when an object carries several kinds: the first type found
    // is its text element, and Is denies the others.
    for (const char* type : kTextTypes)
        if (Component* c = o->GetComponentByTypeName(type)) return c;
    return nullptr;
}

bool TextElement::Is(Component* c) { return c && Of(c->gameObject()) == c; }

std::string TextElement::GetText(Component* c) {
    const std::string* t = FindField<std::string>(c, "text");
    return t ? *t : std::string();
}

void TextElement::SetText(Component* c, const std::string& text) {
    if (std::string* t = FindField<std::string>(c, "text")) *t = text;
}

// The size may be stored as an int or a float, so both are tried; reading a float back drops its
// fraction, 52.9 giving 52.
void TextElement::SetFontSize(Component* c, int size) {
    if (int* i = FindField<int>(c, "fontSize")) *i = size;
    else if (float* f = FindField<float>(c, "fontSize")) *f = float(size);
}

int TextElement::GetFontSize(Component* c) {
    if (int* i = FindField<int>(c, "fontSize")) return *i;
    if (float* f = FindField<float>(c, "fontSize")) return int(*f);
    return 0;
}

void TextElement::SetColor(Component* c, Color color) {
    if (Color* col = FindField<Color>(c, "color")) *col = color;
}

// Gives at most one component per object, and an empty list while no world exists.
std::vector<Component*> TextElement::All() {
    std::vector<Component*> r;
    if (!World::exists()) return r;
    World::current().ForEachObject([&](GameObject* o) {
        if (Component* c = Of(o)) r.push_back(c);
    }, true);
    return r;
}
