/*
 * Turns the static CatScript::temp and tempActiveF into the size and alpha of one sprite, easing
 * by 3 percent per Update.
 */
#include "cat/cat_freeze.hpp"

#include <cmath>

#include "cat/cat_script.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"

REGISTER_COMPONENT(CatFreeze, ExecutionOrder::Default);

void CatFreeze::fields(FieldVisitor& f) {
    f.State("maxScale", maxScale);
    f.State("coolF", coolF);
    f.State("sr", sr);
}

void CatFreeze::Awake() {
    // Stored before the scale is zeroed, or the patch would have nothing to grow toward.
    maxScale = transform()->localScale;
    sr = GetComponent<SpriteRenderer>();
    transform()->localScale = {0, 0, 0};
}

void CatFreeze::Update() {
    // temp 0.25 with tempActiveF 1 gives 0.5, half the full size.
    coolF = Mathf::InverseLerp(0.5f, 0, CatScript::temp) * CatScript::tempActiveF;
    Vector3& s = transform()->localScale;
    s = Vector3::Lerp(s, maxScale * coolF, 0.03f);
    if (sr) sr->color = {1, 1, 1, std::fabs(maxScale.x) > 1e-6f ? s.x / maxScale.x : 0};
}
