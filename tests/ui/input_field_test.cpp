/*
 * Feeds hand-made SDL events to TextInput::HandleEvent and checks what reaches the focused
 * InputField and the TextView on the same object. The event helpers build the input, and the
 * fixture supplies a fresh field that is not yet focused. HandleEvent's result matters as much as
 * the text: true means the field took the event, false leaves it to the rest of the game. Text can
 * also go in through Insert, which works without focus.
 */
#include <SDL.h>

#include <cstring>

#include "engine/render/render_system.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text_view.hpp"
#include "tests/ui/ui_fixture.hpp"

namespace {

SDL_Event TextEvent(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event starts zeroed and the copy stops one byte short, so the text stays terminated even
    // when the input fills the buffer.
    std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
    return e;
}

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
        field->readTouches = false;
    }
    // Focus is held statically, so a test that ends while typing gives it up here, before the
    // fixture's world is destroyed. The call also runs when the field has already lost focus.
    void TearDown() override { field->DeactivateInputField(); }
    Ref<TextView> view;
    Ref<InputField> field;
};

}  // namespace

TEST_F(InputFieldTest, TypedTextArrivesOnlyWhileFocused) {
    EXPECT_FALSE(TextInput::HandleEvent(TextEvent("x")));
    field->ActivateInputField();
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(InputField::focused(), field);
    EXPECT_TRUE(TextInput::HandleEvent(TextEvent("Mö")));
    EXPECT_TRUE(TextInput::HandleEvent(TextEvent("hre")));
    EXPECT_EQ(field->text, "Möhre");
    EXPECT_EQ(view->text, "Möhre");
}

// Süß is five bytes but three characters. The first backspace must take both bytes of ß, leaving
// Sü; cutting one byte would leave broken UTF-8.
TEST_F(InputFieldTest, BackspaceRemovesWholeCharacters) {
    field->ActivateInputField();
    TextInput::HandleEvent(TextEvent("Süß"));
    EXPECT_TRUE(TextInput::HandleEvent(KeyEvent(SDLK_BACKSPACE)));
    EXPECT_EQ(field->text, "Sü");
    TextInput::HandleEvent(KeyEvent(SDLK_BACKSPACE));
    TextInput::HandleEvent(KeyEvent(SDLK_BACKSPACE));
    TextInput::HandleEvent(KeyEvent(SDLK_BACKSPACE));  // nothing left: no harm
    EXPECT_EQ(field->text, "");
}

TEST_F(InputFieldTest, LimitAndControlCharacters) {
    field->characterLimit = 4;
    // The literal is split because a hex escape would swallow the following e. The newline and
    // \x01 are dropped without counting towards the limit, so K, a, t and e fill it and rchen is
    // cut off.
    field->Insert("Ka\nt\x01" "erchen");
    EXPECT_EQ(field->text, "Kate");
    field->Insert("r");
    EXPECT_EQ(field->text, "Kate");
    // A limit of 0 means no limit.
    field->characterLimit = 0;
    field->Insert("r…");
    EXPECT_EQ(field->text, "Kater…");
}

TEST_F(InputFieldTest, ReturnEndsEditingAndTypedKeysAreNotGameKeys) {
    field->ActivateInputField();
    EXPECT_TRUE(TextInput::HandleEvent(KeyEvent(SDLK_s)));  // not a screenshot while typing
    EXPECT_TRUE(TextInput::HandleEvent(KeyEvent(SDLK_s, SDL_KEYUP)));
    // Escape is passed on while the field keeps its focus, which is why the Return after it is
    // still taken.
    EXPECT_FALSE(TextInput::HandleEvent(KeyEvent(SDLK_ESCAPE)));
    EXPECT_TRUE(TextInput::HandleEvent(KeyEvent(SDLK_RETURN)));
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
    auto untextured = [&] {
        int n = 0;
        // Glyphs carry an atlas texture, so an item without one can be counted as the caret.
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
    // The last glyph's quad need not end exactly where the text does, hence the tolerance of a
    // tenth of the font size.
    EXPECT_NEAR(caretLeft, textRight, 0.1f * view->fontSize);
}
