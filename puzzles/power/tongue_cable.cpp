#include "puzzles/power/tongue_cable.hpp"

#include <algorithm>

#include "engine/core/objects/game_object.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "persistence/execution_order.hpp"

// After the power cable's view has moved the tip this frame.
REGISTER_COMPONENT(TongueCable, ExecutionOrder::Late + 1);

void TongueCable::fields(FieldVisitor& f) {
    f("tip", tip);
    f.State("sr", sr);
}

void TongueCable::Awake() { sr = GetComponent<SpriteRenderer>(); }

void TongueCable::LateUpdate() {
    if (!tip || !sr) return;
    // Measured in this object's own units, so the view's scale while it opens does not count.
    const Vector3 end = transform()->InverseTransformPoint(tip->transform->position());
    sr->size.y = std::max(0.05f, -end.y);
}
