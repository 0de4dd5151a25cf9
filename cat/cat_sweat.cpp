/*
 * Drives one sweat drop through a loop: Update eases its size toward the felt heat, lets it slide
 * down while it is large enough to see, and calls ResetDrop once it sinks below zero. The heat
 * comes from two statics of CatScript, while ResetDrop rolls the drop's own size and sway speed.
 */
#include "cat/cat_sweat.hpp"

#include <cmath>

#include "cat/cat_script.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/math/random.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"

REGISTER_COMPONENT(CatSweat, ExecutionOrder::Default);

namespace {
constexpr float kTop = 3.8f;  // where a drop starts, in the cat's face
}

void CatSweat::fields(FieldVisitor& f) {
    f.State("startX", startX);
    f.State("startScale", startScale);
    f.State("turnSpeed", turnSpeed);
    f.State("hotF", hotF);
    f.State("sr", sr);
}

void CatSweat::Awake() {
    sr = GetComponent<SpriteRenderer>();
    startX = transform()->localPosition.x;
    // startX must be read before this call, since ResetDrop writes it back into the position.
    ResetDrop();
    // The drops start at different heights so they never run in step.
    transform()->localPosition = {startX, Random::Range(0.0f, kTop), 0};
}

void CatSweat::ResetDrop() {
    transform()->localPosition = {startX, kTop, 0};
    transform()->localScale = {0, 0, 0};
    startScale = Random::Range(0.6f, 0.9f);
    turnSpeed = Random::Range(0.5f, 1.5f);
}

void CatSweat::Update() {
    const float t = float(Nurse::time);
    Transform* me = transform();
    // The product of the statics: drops only while the heat is more than half felt.
    hotF = Mathf::InverseLerp(0.5f, 1, CatScript::temp * CatScript::tempActiveF);
    Vector3 e = me->localEulerAngles();
    me->SetLocalEulerAngles({e.x, e.y, 4 * std::sin(turnSpeed * 0.04f * t)});
    if (me->localScale.x > 0.01f)
        me->Translate({0.003f * std::sin(turnSpeed * 0.04f * t), -0.01f * me->localScale.y, 0}, Space::Self);
    // With temp 0.9 fully felt, hotF is 0.8, so a startScale of 0.75 aims at 0.6. Without enough
    // heat the target is 0: the drop shrinks and halts where it is once its width is down to 0.01.
    const float target = startScale * hotF;
    Vector3& s = me->localScale;
    s = {s.x + (target - s.x) * 0.02f, s.y + (target - s.y) * 0.02f, s.z + (0 - s.z) * 0.02f};
    if (me->localScale.x > 0.01f && sr) {
        float along = Mathf::InverseLerp(0, kTop, me->localPosition.y);
        sr->color = {1, 1, 1, 0.8f * std::sin(std::sin(along * Mathf::PI / 2) * Mathf::PI / 2)};
    }
    if (me->localPosition.y < 0) ResetDrop();
}
