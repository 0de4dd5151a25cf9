#pragma once
// A one-line text entry (the chat's name field). A finger or the mouse on its
// rectangle, or ActivateInputField, focuses it and asks SDL for text input, which
// brings up the on-screen keyboard on phones; typed text arrives through the input
// (Input::typedText: SDL's text events or a script's "text" lines). Backspace
// removes the last character, Return or a closed on-screen keyboard ends the
// editing. The text shows in `textView`, with a blinking caret after it while
// focused; `placeholder` stands in the field while it is empty.
#include <string>

#include "engine/core/objects/component.hpp"

class TextView;
union SDL_Event;

class InputField : public Component {
public:
    InputField();
    ~InputField() override;

    Ref<TextView> textView;  // where the text shows; the field's own object's when unset
    Ref<TextView> placeholder;  // shown while the text is empty; none when unset
    std::string text;
    int characterLimit = 0;        // in characters; 0: no limit
    float caretBlinkRate = 0.85f;  // blinks a second
    float caretWidth = 0.05f;      // in ems of the text's font size
    bool readTouches = true;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    bool isFocused() const;
    void ActivateInputField();
    void DeactivateInputField();

    // Editing, as the events do it (tests call these directly).
    void Insert(const std::string& utf8);
    void Backspace();

    // The caret is drawn now (focused, and in the visible half of its blink).
    bool caretVisible() const;

    static InputField* focused();

private:
    TextView* View() const;
    void ShowText();
    std::string FittingTail(TextView& view, const std::string& whole);
    void ReadPointers();
    static void DrawCarets(class DrawList& list, const struct CameraView& view);

    float blinkStart_ = 0;
    std::string shownFor_ = "\x01";  // the text that `shown_` was fitted for (none yet)
    std::string shown_;
};

namespace TextInput {
// Keeps the keys typed into the focused field from the game. True when the event was used.
bool HandleEvent(const SDL_Event& event);
// What a closed on-screen keyboard looks like to the field (the pump may call it;
// the field checks SDL itself every frame on devices with one).
void KeyboardClosed();
}  // namespace TextInput
