#include "engine/ui/input_field.hpp"

#include <SDL.h>

#include <cmath>

#include "engine/core/objects/component_registry.hpp"
#include "engine/core/time.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/platform/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/text/text_system.hpp"
#include "engine/render/text/utf8.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_view.hpp"

REGISTER_COMPONENT(InputField, ExecutionOrder::Default);

namespace {
InputField* focusedField = nullptr;

// The draw callback is static and looks up the focused field itself, so one registration serves
// every field and later Awake calls add nothing.
void EnsureCaretContributor(void (*draw)(DrawList&, const CameraView&)) {
    static bool added = false;
    if (added) return;
    added = true;
    DrawContributors::Add(draw);
}
}  // namespace

InputField::InputField() = default;

InputField::~InputField() {
    // The focus is a raw pointer, so it must be dropped here or later events would reach a
    // destroyed field.
    if (focusedField == this) DeactivateInputField();
}

void InputField::fields(FieldVisitor& f) {
    f("textView", textView);
    f("placeholder", placeholder);
    f("text", text);
    f("characterLimit", characterLimit);
    f("caretBlinkRate", caretBlinkRate);
    f("caretWidth", caretWidth);
    f("readTouches", readTouches);
}

void InputField::Awake() {
    EnsureCaretContributor(&InputField::DrawCarets);
    ShowText();
}

void InputField::OnDisable() {
    if (focusedField == this) DeactivateInputField();
}

InputField* InputField::focused() { return focusedField; }
bool InputField::isFocused() const { return focusedField == this; }

TextView* InputField::View() const { return textView ? textView.get() : GetComponent<TextView>(); }

void InputField::ShowText() {
    if (TextView* v = View()) {
        if (text != shownFor_) {
            shownFor_ = text;
            shown_ = FittingTail(*v, text);
        }
        v->text = shown_;
    }
    // The hint stands in the empty field, the caret before it.
    if (placeholder) placeholder->gameObject()->SetActive(text.empty());
}

// A name longer than the field shows its end, where the caret and the typing are, behind
// an ellipsis, instead of running past the field's edge; the field keeps the whole text.
std::string InputField::FittingTail(TextView& view, const std::string& whole) {
    auto* rect = view.GetComponent<RectTransform>();
    if (!rect || rect->size.x <= 0) return whole;
    const float room = rect->size.x - caretWidth * view.fontSize;
    view.text = whole;
    if (view.preferredWidth() <= room) return whole;
    size_t start = 0;
    std::string tail = whole;
    while (start < whole.size()) {
        Utf8::Next(whole, start);
        tail = "\u2026" + whole.substr(start);
        view.text = tail;
        if (view.preferredWidth() <= room) break;
    }
    return tail;
}

void InputField::ActivateInputField() {
    // Activating the focused field again changes nothing, not even the blink. Another field gives
    // up its focus first, so its stop of the text input comes before the new start.
    if (focusedField == this) return;
    if (focusedField) focusedField->DeactivateInputField();
    focusedField = this;
    blinkStart_ = Time::time;
    SDL_StartTextInput();  // also raises the on-screen keyboard where there is one
}

void InputField::DeactivateInputField() {
    if (focusedField != this) return;
    focusedField = nullptr;
    SDL_StopTextInput();
}

void InputField::Insert(const std::string& utf8) {
    std::string clean;
    // One line: line breaks and other control characters from a paste are dropped.
    for (size_t pos = 0; pos < utf8.size();) {
        uint32_t cp = Utf8::Next(utf8, pos);
        if (cp < 0x20 || cp == 0x7F) continue;
        // Both counts are code points, not bytes. With a limit of 5 and 3 characters present, a
        // paste of 4 adds 2 and drops the rest.
        if (characterLimit > 0 && Utf8::Length(text) + Utf8::Length(clean) >= size_t(characterLimit)) break;
        Utf8::Append(clean, cp);
    }
    text += clean;
    blinkStart_ = Time::time;
    ShowText();
}

void InputField::Backspace() {
    if (text.empty()) return;
    // Erases from the start of the last code point to the end, so a multi-byte character goes
    // whole.
    text.erase(Utf8::PreviousStart(text, text.size()));
    blinkStart_ = Time::time;
    ShowText();
}

bool InputField::caretVisible() const {
    if (!isFocused()) return false;
    if (caretBlinkRate <= 0) return true;
    // The phase runs from 0 to 1 per blink: at 0.85 a second a blink lasts about 1.18 s, the first
    // 0.59 s visible. Edits reset blinkStart_, so the caret shows right after typing.
    float phase = std::fmod((Time::time - blinkStart_) * caretBlinkRate, 1.0f);
    return phase < 0.5f;
}

void InputField::Update() {
    if (readTouches) ReadPointers();
    if (isFocused()) {
        if (!Input::typedText().empty()) Insert(Input::typedText());
        if (Input::GetKeyDown("backspace")) Backspace();
        if (Input::GetKeyDown("return") || Input::GetKeyDown("keypad enter")) DeactivateInputField();
    }
    // On phones the player closes the keyboard to finish; SDL reports it shown or not.
    if (isFocused() && SDL_HasScreenKeyboardSupport()) {
        SDL_Window* w = SDL_GetKeyboardFocus();
        if (w && !SDL_IsScreenKeyboardShown(w)) DeactivateInputField();
    }
    ShowText();
}

// A finger or the mouse that comes down on the field focuses it.
void InputField::ReadPointers() {
    Camera* cam = Camera::main();
    auto* rect = GetComponent<RectTransform>();
    if (!cam || !rect) return;
    for (const Touch& t : Input::Pointers())
        if (t.phase == TouchPhase::Began && rect->ContainsScreenPoint(t.position, cam->view())) {
            ActivateInputField();
            return;
        }
}

void InputField::DrawCarets(DrawList& list, const CameraView& view) {
    InputField* f = focusedField;
    if (!f || !f->isActiveAndEnabled() || f->gameObject()->world() != &World::current() || !f->caretVisible()) return;
    TextView* v = f->View();
    const FontFamily* fonts = TextSystem::Fonts();
    if (!v || !fonts || !v->isActiveAndEnabled()) return;
    Vector2 end = v->EndOfText();
    float size = v->fontSize;
    float w = f->caretWidth * size;
    float bottom = end.y + fonts->descent() * size, top = end.y + fonts->ascent() * size;
    Color c = v->color;
    // The caret takes the view's colour and group opacity, so it fades with the text.
    c.a *= CanvasGroup::AlphaOf(v->gameObject());
    if (c.a <= 0) return;
    LocalVertex quad[4] = {{{end.x, bottom, 0}, {0, 0}, c},
                           {{end.x + w, bottom, 0}, {1, 0}, c},
                           {{end.x + w, top, 0}, {1, 1}, c},
                           {{end.x, top, 0}, {0, 1}, c}};
    const uint16_t idx[6] = {0, 1, 2, 0, 2, 3};
    Matrix4x4 model = v->transform()->localToWorldMatrix();
    DrawSettings s{nullptr, {v->sortingLayerName.value, v->sortingOrder},
                   Vector3::Distance(v->transform()->position(), view.position), v->maskInteraction};
    list.AddMesh(s, model, quad, 4, idx, 6);
}

bool TextInput::HandleEvent(const SDL_Event& e) {
    InputField* f = focusedField;
    if (!f) return false;
    switch (e.type) {
        case SDL_TEXTEDITING:
            return true;  // composition in progress; the committed text comes as SDL_TEXTINPUT
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Typed letters are not game keys ("s" takes a screenshot). The field's own
            // keys (backspace, return) reach it through the input like a script's; the
            // way out (escape, back) and full screen still reach the game.
            SDL_Keycode k = e.key.keysym.sym;
            return k != SDLK_BACKSPACE && k != SDLK_RETURN && k != SDLK_KP_ENTER && k != SDLK_ESCAPE &&
                   k != SDLK_AC_BACK && k != SDLK_F11;
        }
        default:
            return false;
    }
}

void TextInput::KeyboardClosed() {
    if (focusedField) focusedField->DeactivateInputField();
}
