/*
 * Fades and sways a set of haze sprites while the fridge is hot. Start records each sprite's own
 * scale and alpha, and Update multiplies its waves and the shared heatF onto those, so the scene's
 * values stay the basis.
 */
#include "puzzles/fridge/fridge_heat.hpp"

#include <cmath>

#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "puzzles/fridge/fridge_state.hpp"

REGISTER_COMPONENT(FridgeHeat, ExecutionOrder::Default);

namespace {
constexpr float kHeatUp = 0.01f;    // the heat creeps in
constexpr float kCoolDown = 0.05f;  // and leaves faster

// Lets a list be shorter than frame: entries without a value use the fallback.
float At(const std::vector<float>& v, size_t i, float otherwise) { return i < v.size() ? v[i] : otherwise; }
}  // namespace

void FridgeHeat::fields(FieldVisitor& f) {
    f("frame", frame);
    f.State("startScale", startScale);
    f("opacity", opacity);
    f("bgSpeed", bgSpeed);
    f.State("heatF", heatF);
    f.State("alpha", alpha);
}

void FridgeHeat::Start() {
    startScale.assign(frame.size(), 1);
    alpha.assign(frame.size(), 1);
    for (size_t i = 0; i < frame.size(); ++i) {
        if (!frame[i]) continue;
        startScale[i] = frame[i]->transform()->localScale.x;
        alpha[i] = frame[i]->color.a;
    }
    // Starts at the end value, so a fridge opened hot shows its haze at once.
    heatF = FridgeState::IsHot() ? 1.0f : 0.0f;
    for (size_t i = 0; i < frame.size(); ++i)
        if (frame[i]) frame[i]->color.a = heatF * opacity * alpha[i];
}

void FridgeHeat::Update() {
    // Closes 1% of the gap per frame when heating (0, 0.01, 0.0199) and 5% when cooling (1, 0.95,
    // 0.9025).
    heatF = FridgeState::IsHot() ? Mathf::Lerp(heatF, 1, kHeatUp) : Mathf::Lerp(heatF, 0, kCoolDown);
    float t = float(Nurse::time);
    for (size_t i = 0; i < frame.size(); ++i) {
        SpriteRenderer* sr = frame[i];
        if (!sr) continue;
        float fi = float(i);
        Transform* tr = sr->transform();
        Vector3 e = tr->localEulerAngles();
        e.z = 10 * std::sin((0.01f - 0.002f * fi) * t);
        tr->SetLocalEulerAngles(e);
        float s = At(startScale, i, 1);
        // Width and height swing between 0.7 and 0.9 of the recorded scale.
        tr->localScale = {s * (0.8f + 0.1f * std::sin((0.013f - 0.003f * fi) * t)),
                          s * (0.8f + 0.1f * std::sin((0.017f - 0.004f * fi) * t)), 0};
        Color goal = sr->color;
        goal.a = heatF * opacity * At(alpha, i, 1);
        // The goal differs from the current colour in alpha alone, so only the opacity moves;
        // without a bgSpeed entry it jumps there directly.
        sr->color = Color::Lerp(sr->color, goal, At(bgSpeed, i, 1));
    }
}
