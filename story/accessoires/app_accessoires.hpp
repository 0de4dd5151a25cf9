#pragma once
// The accessories app ("Meine Katze"): the cat's own page on the phone, with the
// accessories it has unlocked (app buttons of type "accessoire"), its colours
// ("changeColor") and its name. The name field shows the cat's name when the app
// opens and gives its text to the progress when the app closes, so a name typed
// here replaces the one given in the chat.
#include "engine/core/objects/component.hpp"

class InputField;

class App_Accessoires : public Component {
public:
    Ref<GameObject> content;       // the page's scrolled content, back at its top on opening
    Ref<InputField> catNameText;   // the name field

    void fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
};
