/*
 * Places the target at the driver's world position, rotation and size in LateUpdate, after the
 * frame's Update calls, so it takes the pose they left. An inactive target is skipped.
 */
#include "frame/things/copy_movement.hpp"

#include "engine/core/objects/world.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"

REGISTER_COMPONENT(CopyMovement, ExecutionOrder::Default);

void CopyMovement::Awake() {
    ownSr = gameObject()->GetComponent<SpriteRenderer>();
    targetSr = target ? target->GetComponent<SpriteRenderer>() : nullptr;
    if (hidden && ownSr) ownSr->SetEnabled(false);
}

void CopyMovement::LateUpdate() {
    if (!target || !target->activeInHierarchy()) return;
    Transform* t = target->transform;
    t->SetPosition(transform()->position());
    t->SetRotation(transform()->rotation());
    // The target's parent scales it too; divide that back out (by its x, as authored).
    float parentScale = t->parent() ? t->parent()->lossyScale().x : 1.0f;
    if (parentScale == 0) parentScale = 1;
    // A driver of world scale 3 and a target parent of scale 2 give a local scale of 1.5.
    t->localScale = transform()->lossyScale() / parentScale;
    if (copyColor && ownSr && targetSr) targetSr->color = ownSr->color;
}
