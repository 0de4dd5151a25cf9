/*
 * Drives one input field through hand-made frames: a frame begins in Input, gets text, a key or a
 * pointer, and then the field's Update is called and its text and focus are checked. Insert, the
 * SDL key events and the draw list are tested directly. Input and the focused field are reached
 * through statics, which is why TearDown clears both and the mouse test restores touchSupported.
 */
#include <SDL.h>

#include "engine/platform/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_view.hpp"
#include "tests/ui/ui_fixture.hpp"

namespace {

SDL_Event KeyEvent(SDL_Keycode key, Uint32 type = SDL_KEYDOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* o = Object("name field");
        view = o->AddComponent<TextView>();
        field = o->AddComponent<InputField>();
        // OnScreen needs a main camera, which just the pointer test makes before turning this on.
        field->readTouches = false;
    }
    void TearDown() override {
        // The world dies with the fixture, after TearDown, so the field gives up its focus while
        // it still exists.
        field->DeactivateInputField();
        Input::Reset();
    }
    // A frame in which the keyboard typed this.
    void Type(const char* utf8) {
        Input::BeginFrame();
        Input::TypeText(utf8);
        field->Update();
    }
    // A frame in which this key went down (and up again before the next).
    void Press(const char* key) {
        Input::BeginFrame();
        Input::Key(key, true);
        field->Update();
        Input::Key(key, false);
    }
    Ref<TextView> view;
    Ref<InputField> field;
};

}  // namespace

TEST_F(InputFieldTest, TypedTextArrivesOnlyWhileFocused) {
    // Dropped, not saved up: once focused, the text becomes Möhre with no x in front.
    Type("x");
    EXPECT_EQ(field->text, "");
    field->ActivateInputField();
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(InputField::focused(), field);
    Type("Mö");
    Type("hre");
    EXPECT_EQ(field->text, "Möhre");
    EXPECT_EQ(view->text, "Möhre");
}

TEST_F(InputFieldTest, BackspaceRemovesWholeCharacters) {
    field->ActivateInputField();
    Type("Süß");
    // ß is two bytes in UTF-8; taking one byte would leave a broken character behind.
    Press("Backspace");
    EXPECT_EQ(field->text, "Sü");
    for (int i = 0; i < 3; ++i) Press("Backspace");  // nothing left at the last: no harm
    EXPECT_EQ(field->text, "");
}

TEST_F(InputFieldTest, LimitAndControlCharacters) {
    field->characterLimit = 4;
    // The newline and the 0x01 are dropped and don't count towards the limit, so K, a, t, e fill
    // the 4 places and the rest is cut. The literal is split because \x01e would read as one hex
    // escape.
    field->Insert("Ka\nt\x01" "erchen");
    EXPECT_EQ(field->text, "Kate");
    field->Insert("r");
    EXPECT_EQ(field->text, "Kate");
    // 0 means no limit: Kate can grow to six characters.
    field->characterLimit = 0;
    field->Insert("r…");
    EXPECT_EQ(field->text, "Kater…");
}

TEST_F(InputFieldTest, ReturnEndsEditingAndTypedKeysAreNotGameKeys) {
    field->ActivateInputField();
    // True means that typing has taken the event; unfocused, the same key gives false below.
    EXPECT_TRUE(TextInput::HandleEvent(KeyEvent(SDLK_s)));  // not a screenshot while typing
    EXPECT_TRUE(TextInput::HandleEvent(KeyEvent(SDLK_s, SDL_KEYUP)));
    EXPECT_FALSE(TextInput::HandleEvent(KeyEvent(SDLK_ESCAPE)));
    // Return and backspace go on to the input, where the field reads them.
    EXPECT_FALSE(TextInput::HandleEvent(KeyEvent(SDLK_RETURN)));
    EXPECT_TRUE(field->isFocused());
    Press("Return");
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(TextInput::HandleEvent(KeyEvent(SDLK_s)));
    // Disabling a focused field ends its editing too.
    field->ActivateInputField();
    field->SetEnabled(false);
    EXPECT_EQ(InputField::focused(), nullptr);
}

TEST_F(InputFieldTest, CaretShowsAfterTheTextWhileFocused) {
    field->Insert("Tom");
    DrawList list;
    // Letters draw with a texture and the caret without one, so this counts carets: 0 before
    // focus, 1 after.
    auto untextured = [&] {
        int n = 0;
        for (const DrawItem& i : list.items()) n += i.settings.texture == nullptr;
        return n;
    };
    CollectScene(list, View());
    EXPECT_EQ(untextured(), 0);
    field->ActivateInputField();
    list.Clear();
    CollectScene(list, View());
    ASSERT_EQ(untextured(), 1);
    // The caret stands just right of the text's end.
    float textRight = -1e9f, caretLeft = 1e9f;
    for (const DrawItem& item : list.items())
        for (uint32_t v = item.firstVertex; v < item.firstVertex + item.vertexCount; ++v) {
            if (item.settings.texture) textRight = std::max(textRight, list.vertices()[v].x);
            else caretLeft = std::min(caretLeft, list.vertices()[v].x);
        }
    EXPECT_NEAR(caretLeft, view->EndOfText().x, 1e-4f);
    // Looser than the check above, because a letter's drawn edge need not fall exactly where the
    // text's advance ends.
    EXPECT_NEAR(caretLeft, textRight, 0.1f * view->fontSize);
}

TEST_F(InputFieldTest, TheMouseFocusesTheFieldAsAFingerDoesAndThePlaceholderStandsInWhileEmpty) {
    AddMainCamera();
    GameObject* o = field->gameObject();
    o->AddComponent<RectTransform>()->size = {4, 1};
    GameObject* hint = Object("placeholder", o);
    field->placeholder = hint->AddComponent<TextView>();
    field->readTouches = true;
    // Both rounds use the same field, so each starts by emptying the text and Input and ends
    // unfocused; otherwise the second round's press beside the field would find it focused
    // already.
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "a finger" : "the mouse");
        bool was = Input::touchSupported;
        Input::touchSupported = touch;
        field->text.clear();
        Input::Reset();
        Input::BeginFrame();
        Input::PointerDown(OnScreen(3, 0));  // beside the field: nothing
        field->Update();
        EXPECT_FALSE(field->isFocused());
        EXPECT_TRUE(hint->activeSelf());
        Input::BeginFrame();
        Input::PointerUp(OnScreen(3, 0));
        Input::BeginFrame();
        Input::PointerDown(OnScreen(0.5f, 0.2f));
        field->Update();
        EXPECT_TRUE(field->isFocused());
        Type("Karlo");
        EXPECT_FALSE(hint->activeSelf()) << "a typed name replaces the placeholder";
        Input::BeginFrame();
        Input::PointerUp(OnScreen(0.5f, 0.2f));
        field->DeactivateInputField();
        Input::touchSupported = was;
    }
}
