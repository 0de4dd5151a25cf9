/*
 * Clones a sprite's whole object under another parent; the clone matches the original's later
 * moves only when FollowInWorld is called again after them.
 */
#include "frame/things/unmasked_copy.hpp"

#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"

SpriteRenderer* MakeUnmaskedCopy(SpriteRenderer* original, Transform* parent, const std::string& name, Color color) {
    if (!original || !parent) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), parent, true);
    copy->name = name;
    // An original that is switched off must still give a shown copy.
    copy->SetActive(true);
    auto* sr = copy->GetComponent<SpriteRenderer>();
    if (!sr) return nullptr;
    sr->maskInteraction = MaskInteraction::None;
    sr->color = color;
    sr->SetEnabled(true);
    return sr;
}

void FollowInWorld(SpriteRenderer* copy, const SpriteRenderer* original) {
    if (!copy || !original) return;
    Transform* t = copy->transform();
    t->SetPosition(original->transform()->position());
    const Vector3 parentScale = t->parent() ? t->parent()->lossyScale() : Vector3{1, 1, 1};
    const Vector3 s = original->transform()->lossyScale();
    // Divides out the parent's scale: a world scale of 3 under a parent at 2 needs a local 1.5.
    t->localScale = {s.x / parentScale.x, s.y / parentScale.y, s.z / parentScale.z};
}
