/*
 * Collects German texts for tools by walking an object tree, and cuts the spoken part out of story
 * lines. Fields are reached by name through FindField, so this code does not need the class of the
 * touchable things.
 */
#include "persistence/translation/game_texts.hpp"

#include "engine/core/objects/game_object.hpp"
#include "persistence/field_lookup.hpp"
#include "persistence/translation/text_element.hpp"
#include "persistence/translation/translation_bit.hpp"

namespace {
// Visits the parent before its children, in child order, so the lists come out in the order of the
// hierarchy. A null root gives an empty list.
template <class F> void Walk(GameObject* o, const F& fn) {
    if (!o) return;
    fn(o);
    for (Transform* c : o->transform->children()) Walk(c->gameObject(), fn);
}
}  // namespace

std::vector<ThingMessage> GameTexts::ThingMessagesUnder(GameObject* root) {
    static const char* const kLists[] = {"messages0", "messages1", "messages2", "messages3"};
    std::vector<ThingMessage> r;
    Walk(root, [&](GameObject* o) {
        for (auto& c : o->components()) {
            if (c->type().name != "ThingScript") continue;
            // `k` becomes the message's list number and `n` its place in it. Empty messages are
            // kept, unlike in ShownTextsUnder.
            for (int k = 0; k < 4; ++k)
                if (auto* list = FindField<std::vector<std::string>>(c.get(), kLists[k]))
                    for (int n = 0; n < int(list->size()); ++n) r.push_back({o->name, k, n, (*list)[n]});
        }
    });
    return r;
}

std::vector<std::string> GameTexts::ShownTextsUnder(GameObject* root) {
    std::vector<std::string> r;
    Walk(root, [&](GameObject* o) {
        // The bit comes first because in English its Awake has already replaced the shown text and
        // kept the German in textToTranslate.
        if (auto* bit = o->GetComponent<TranslationBit>()) {
            std::string t = bit->textToTranslate.empty() ? TextElement::GetText(TextElement::Of(o)) : bit->textToTranslate;
            if (!t.empty()) r.push_back(t);
        } else if (Component* text = TextElement::Of(o)) {
            std::string t = TextElement::GetText(text);
            if (!t.empty()) r.push_back(t);
        }
    });
    return r;
}

// "a, 3: [Hallo]" has its brackets at 6 and 12, so the 5 characters from 7 on are returned. With
// no closing bracket the rest of the line counts as text.
std::string GameTexts::StoryLineText(const std::string& line) {
    size_t open = line.find('[');
    if (open == std::string::npos) return "";
    size_t close = line.find(']');
    if (close == std::string::npos || close < open) return line.substr(open + 1);
    return line.substr(open + 1, close - open - 1);
}
