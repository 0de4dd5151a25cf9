/*
 * Spreads the words of each lyric line so that they have room at their popped size. Words are
 * grouped by the part of their name before the first dot, ordered by x and laid out again from
 * left to right around the line's old middle.
 */
#include "opening_ending/title_karaoke_layout.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/transform.hpp"
#include "engine/render/sprites/sprite.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "engine/ui/text_view.hpp"

float KaraokeLayout::WordWidth(GameObject* word) {
    // Only the word's own scale counts, so the width is in the parent's units, like the positions
    // it is used with.
    float scale = word->transform->localScale.x;
    if (auto* text = word->GetComponent<TextView>()) return text->preferredWidth() * scale;
    if (auto* sr = word->GetComponent<SpriteRenderer>())
        if (sr->sprite) return sr->sprite->size().x * scale;
    return 0;
}

void KaraokeLayout::SpaceLines(GameObject* karaokeSet) {
    if (!karaokeSet) return;
    std::map<std::string, std::vector<GameObject*>> lines;
    for (Transform* t : karaokeSet->transform->children()) {
        const std::string& name = t->gameObject()->name;
        size_t dot = name.find('.');
        // A child without a dot in its name belongs to no line and stays where it is.
        if (dot != std::string::npos) lines[name.substr(0, dot)].push_back(t->gameObject());
    }
    for (auto& [line, words] : lines) {
        std::sort(words.begin(), words.end(), [](GameObject* a, GameObject* b) {
            return a->transform->localPosition.x < b->transform->localPosition.x;
        });
        float centre = 0.5f * (words.front()->transform->localPosition.x + words.back()->transform->localPosition.x);
        std::vector<float> popped;
        float total = kGap * float(words.size() - 1);
        for (GameObject* w : words) {
            popped.push_back(WordWidth(w) * kPoppedScale);
            total += popped.back();
        }
        // Positions are taken as word middles. Resting widths 1 and 2 around centre 0 pop to 2 and
        // 4, so the total is 6.2 and x starts at -3.1; the words land at -2.1 and 1.1, with 0.2
        // between their edges.
        float x = centre - 0.5f * total;
        for (size_t i = 0; i < words.size(); ++i) {
            words[i]->transform->localPosition.x = x + 0.5f * popped[i];
            x += popped[i] + kGap;
        }
    }
}
