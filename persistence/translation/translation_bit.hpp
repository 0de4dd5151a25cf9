#pragma once
// On a sprite or text with German lettering: in English the sprite becomes
// enSprite and the text its translation. The scene-wide translation at start
// leaves objects with a TranslationBit alone.
#include <string>

#include "engine/core/objects/component.hpp"

struct Sprite;

class TranslationBit : public Component {
public:
    Sprite* enSprite = nullptr;
    std::string textToTranslate;  // empty: the object's own text
    // The text is in the player's language already: set once the bit has
    // translated it, or by a component that translates the text itself (the bit
    // then leaves it alone when it wakes later).
    bool textTranslated = false;

    void fields(FieldVisitor& f) override;
    void Awake() override;
};
