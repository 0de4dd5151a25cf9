/*
 * Switches one object to English as it wakes, relying on Translation having chosen the language
 * and loaded its table by then.
 */
#include "persistence/translation/translation_bit.hpp"
#include "engine/core/objects/game_object.hpp"

#include "engine/render/sprites/sprite.hpp"
#include "persistence/field_lookup.hpp"
#include "persistence/translation/text_element.hpp"
#include "persistence/translation/translation.hpp"

REGISTER_COMPONENT(TranslationBit, ExecutionOrder::Default);

void TranslationBit::fields(FieldVisitor& f) {
    f("enSprite", enSprite);
    f("textToTranslate", textToTranslate);
}

void TranslationBit::Awake() {
    if (Translation::language != "de" && enSprite)
        if (Sprite** sprite = FindField<Sprite*>(ComponentNamed(gameObject(), "SpriteRenderer"), "sprite"))
            *sprite = enSprite;
    Component* text = TextElement::Of(gameObject());
    // The flag keeps a second run from looking up English text as if it were German.
    if (Translation::language == "en" && text && !textTranslated) {
        // The German is kept here before the next line overwrites it on screen.
        if (textToTranslate.empty()) textToTranslate = TextElement::GetText(text);
        TextElement::SetText(text, Translation::Translate(textToTranslate));
        textTranslated = true;
    }
}
