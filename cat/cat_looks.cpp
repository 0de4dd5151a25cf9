/*
 * Repaints the cat by exchanging sprites. ChangeColor stores the colour, loads its two sheets and
 * swaps each sprite for the one with the same short name, then ColorForeignParts does so for the
 * cat parts in the detail view on top. Matching starts from the sprite shown now, so one without a
 * namesake in the new sheet stays as it is. Darken is separate and works through the renderers'
 * colour.
 */
#include <string>
#include <vector>

#include "cat/cat_script.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "engine/render/sprites/sprite_sheet.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/things/detail_info.hpp"
#include "persistence/progress/progress.hpp"

namespace {
using Set = std::vector<SpriteSheet::Entry>;

// A sprite is named "<sheet>/<picture>"; every colour's sheet uses the same picture names.
std::string ShortName(const Sprite* s) {
    const std::string& n = s->name;
    // The last slash counts: "a/b/eye" becomes "eye".
    size_t slash = n.rfind('/');
    return slash == std::string::npos ? n : n.substr(slash + 1);
}

void Swap(SpriteRenderer* sr, const Set& set) {
    if (!sr || !sr->sprite) return;
    const std::string shown = ShortName(sr->sprite);
    for (const SpriteSheet::Entry& e : set)
        if (e.sprite && e.name == shown) {
            sr->sprite = e.sprite;
            return;
        }
}

std::vector<SpriteRenderer*> RenderersUnder(const Transform* t, bool includeInactive) {
    if (!t) return {};
    return t->gameObject()->GetComponentsInChildren<SpriteRenderer>(includeInactive);
}

DetailInfo* InfoOf(const Ref<GameObject>& view) { return view ? view->GetComponent<DetailInfo>() : nullptr; }
}  // namespace

void CatScript::ChangeColor(const std::string& colorName) {
    Log::Info("CAT", "change color " + colorName);
    Progress::catColor = colorName;
    Progress::Save();
    // Skipped at times 0 and 1, so applying the stored colour from Start makes no puff then.
    if (Nurse::time > 1) Nurse::Poof("cat");
    const Set a = SpriteSheet::LoadAll("cat_parts_" + colorName);
    const Set b = SpriteSheet::LoadAll("cat_parts_b_" + colorName);
    for (SpriteRenderer* sr : RenderersUnder(deadBody, false)) Swap(sr, a);
    // Live parts may come from either sheet, so both are tried; the set without a match changes
    // nothing.
    for (SpriteRenderer* sr : RenderersUnder(liveBody, false)) {
        Swap(sr, a);
        Swap(sr, b);
    }
    for (const Ref<GameObject>& heart : hearts)
        if (heart)
            for (SpriteRenderer* sr : heart->GetComponentsInChildren<SpriteRenderer>(false)) Swap(sr, a);
    if (howToHint) Swap(howToHint->gameObject()->GetComponent<SpriteRenderer>(), a);
    ColorForeignParts();
}

void CatScript::ColorForeignParts() {
    Ref<GameObject> first, second;
    if (nurse) {
        first = nurse->activeDetail;
        second = nurse->activeDetail2;
    }
    DetailInfo* info1 = InfoOf(first);
    DetailInfo* info2 = InfoOf(second);
    // Leaves before the sheet is loaded when neither view holds cat parts.
    if (!(info1 && info1->hasCatParts) && !(info2 && info2->hasCatParts)) {
        Log::Info("CAT", "no cat parts here " + (first ? first->name : std::string()) + " " +
                             (second ? second->name : std::string()));
        return;
    }
    const Set b = SpriteSheet::LoadAll("cat_parts_b_" + Progress::catColor);
    GameObject* view = nullptr;
    if (second && Nurse::detailLayer == 2) view = second.get();
    else if (first && Nurse::detailLayer == 1) view = first.get();
    if (!view) return;
    // The sheet name is checked first, so a foreign picture that shares a short name keeps its
    // sprite.
    for (SpriteRenderer* sr : view->GetComponentsInChildren<SpriteRenderer>(true))
        if (sr->sprite && sr->sprite->name.find("katze-b_sheet") != std::string::npos) Swap(sr, b);
}

// Inactive parts are tinted too, so they match when switched on later. PrepareFoodForLicking reads
// isDark to tint the food.
void CatScript::Darken(bool dark) {
    isDark = dark;
    const Color c = dark ? Color{0.5f, 0.5f, 0.5f, 1} : Color::white();
    for (Transform* body : {deadBody.get(), liveBody.get()})
        for (SpriteRenderer* sr : RenderersUnder(body, true)) sr->color = c;
}
