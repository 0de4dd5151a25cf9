#pragma once
// The one place that touches text views for the translation and the debug
// overlay. Text views are being built in engine/ui; until their class lands this
// finds a text element by its component type name and reaches its listed
// fields "text", "fontSize" and "color" by name. When the class exists, only
// this file's source changes.
#include <string>
#include <vector>

#include "engine/core/math/math.hpp"

class Component;
class GameObject;

namespace TextElement {
// The text element on the object; null when it has none.
Component* Of(GameObject* o);
bool Is(Component* c);
std::string GetText(Component* c);
void SetText(Component* c, const std::string& text);
void SetFontSize(Component* c, int size);
int GetFontSize(Component* c);  // 0 when unknown
void SetColor(Component* c, Color color);
// Every text element of the scene, inactive ones included.
std::vector<Component*> All();
}  // namespace TextElement
