/*
 * Animates one fly by code on top of its flight clip, with sine waves over Nurse::time whose pace
 * follows the fridge's temperature. A dead fly skips all of this and only plays its twitch at
 * random.
 */
#include "puzzles/fridge/fridge_fly.hpp"

#include <cmath>

#include "engine/anim/animation.hpp"
#include "engine/anim/animation_state.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/math/random.hpp"
#include "engine/core/objects/world.hpp"
#include "frame/nurse/nurse.hpp"
#include "puzzles/fridge/fridge_state.hpp"

// Late: the flight clip has placed the fly this frame, the wobble goes on top of it.
REGISTER_COMPONENT(FridgeFly, ExecutionOrder::Default);

namespace {
void SetZ(Transform* t, float degrees) {
    Vector3 e = t->localEulerAngles();
    e.z = degrees;
    t->SetLocalEulerAngles(e);
}
}  // namespace

void FridgeFly::fields(FieldVisitor& f) {
    f("speed", speed);
    f.State("wing", wing);
    f.State("anim", anim);
    f("dead", dead);
}

void FridgeFly::Awake() {
    // Emptied first, so that filling it again cannot add the same wings twice.
    wing.clear();
    for (int i = 0; i < 2 && i < transform()->childCount(); ++i) wing.push_back(transform()->GetChild(i)->gameObject());
    anim = gameObject()->GetComponent<Animation>();
}

void FridgeFly::LateUpdate() {
    float t = float(Nurse::time);
    if (dead) {
        if (anim && Random::Range(0, 1000) <= kTwitchChance - 1) anim->Play("fliege_tot");
        return;
    }
    // Replaces the scene's value each frame: 0.8 at temperature 0, 0.55 at 0.5 and 0.3 at 1.
    speed = Mathf::Lerp(0.8f, 0.3f, FridgeState::Temperature());
    SetZ(transform(), 30 * std::sin(0.27f * speed * t));
    if (!wing.empty() && wing[0]) {
        Transform* w0 = wing[0]->transform;
        SetZ(w0, 60 * std::sin(speed * t));
        w0->localScale = {0.5f + 0.5f * std::sin(1.3f * speed * t), 1, 0};
        if (wing.size() > 1 && wing[1]) {
            Transform* w1 = wing[1]->transform;
            // The second wing mirrors the first, so it is set after it.
            Vector3 e = w0->localEulerAngles();
            e.z = -e.z;
            w1->SetLocalEulerAngles(e);
            w1->localScale = w0->localScale;
        }
    }
    if (anim) {
        AnimationState* s = (*anim)["fliege_1"];
        if (!s) s = (*anim)["fliege_2"];
        if (s) s->speed = speed;
    }
    // Moves along the fly's own up direction, which the tilt set above has already turned, by at
    // most 0.7.
    transform()->localPosition = transform()->localPosition + transform()->up() * (0.7f * std::sin(0.1f * t));
}
