/*
 * Eases one frost factor, iceF, towards 1 while the fridge counts as cold and towards 0 otherwise,
 * and derives the corners' alpha and the crystals' alpha, size and angle from it. Start notes each
 * crystal's authored angle and size before changing either, then jumps to the settled look; Update
 * eases on from there. The per-crystal vectors run parallel to ice.
 */
#include "puzzles/fridge/fridge_ice.hpp"

#include <cmath>

#include "engine/core/math/mathf.hpp"
#include "engine/core/math/random.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "puzzles/fridge/fridge_state.hpp"

REGISTER_COMPONENT(FridgeIce, ExecutionOrder::Default);

namespace {
// Shares of the remaining distance covered per Update, not per second: after 100 cold frames iceF
// has come about 63% of the way.
constexpr float kFreeze = 0.01f;
constexpr float kThaw = 0.05f;

float At(const std::vector<float>& v, size_t i, float otherwise) { return i < v.size() ? v[i] : otherwise; }

void SetAlpha(SpriteRenderer* sr, float a) {
    if (sr) sr->color.a = a;
}
}  // namespace

void FridgeIce::fields(FieldVisitor& f) {
    f("opacity", opacity);
    f("bg", bg);
    f("ice", ice);
    f.State("iceSr", iceSr);
    f("bgSpeed", bgSpeed);
    f.State("iceSpeed", iceSpeed);
    f.State("iceAngle", iceAngle);
    f.State("iceScale", iceScale);
    f.State("iceF", iceF);
}

void FridgeIce::Start() {
    for (SpriteRenderer* sr : gameObject()->GetComponentsInChildren<SpriteRenderer>(true))
        sr->maskInteraction = MaskInteraction::VisibleInsideMask;
    transform()->localPosition = {0, 0, 0};
    iceSr.clear();
    iceSpeed.clear();
    iceAngle.clear();
    iceScale.clear();
    for (GameObject* crystal : ice) {
        // An empty slot still gets an entry in all four vectors, so one index fits them all.
        iceSr.push_back(crystal ? Ref<SpriteRenderer>(crystal->GetComponent<SpriteRenderer>()) : Ref<SpriteRenderer>());
        iceSpeed.push_back(Random::Range(0.0005f, 0.2f));
        iceAngle.push_back(crystal ? crystal->transform->localEulerAngles().z : 0.0f);
        // z stands for the whole size. Update later draws z towards 0, so the authored size can be
        // read only here.
        iceScale.push_back(crystal ? crystal->transform->localScale.z : 1.0f);
    }
    iceF = FridgeState::IsCold() ? 1.0f : 0.0f;
    for (SpriteRenderer* sr : bg) SetAlpha(sr, iceF * opacity);
    float grown = Mathf::Lerp(0.5f, 1, iceF);
    for (size_t i = 0; i < ice.size(); ++i) {
        GameObject* crystal = ice[i];
        if (!crystal) continue;
        float s = grown * iceScale[i];
        crystal->transform->localScale = {s, s, s};
        Vector3 e = crystal->transform->localEulerAngles();
        // Without frost crystal 3 stands 6 degrees off its authored angle; at full frost the
        // offset is 0.
        e.z = (1 - iceF) * 2 * float(i) + iceAngle[i];
        crystal->transform->SetLocalEulerAngles(e);
        SetAlpha(iceSr[i], iceF * opacity);
    }
}

void FridgeIce::Update() {
    iceF = FridgeState::IsCold() ? Mathf::Lerp(iceF, 1, kFreeze) : Mathf::Lerp(iceF, 0, kThaw);
    for (size_t i = 0; i < bg.size(); ++i) {
        SpriteRenderer* sr = bg[i];
        if (!sr) continue;
        Color goal = Color::white();
        goal.a = iceF * opacity;
        sr->color = Color::Lerp(sr->color, goal, At(bgSpeed, i, 1));
    }
    float grown = Mathf::Lerp(0.5f, 1, iceF);
    for (size_t i = 0; i < ice.size(); ++i) {
        GameObject* crystal = ice[i];
        if (!crystal) continue;
        Transform* t = crystal->transform;
        // q is squared below, so a crystal covers at most 4% of its way per frame.
        float q = Random::Range(0.1f * At(iceSpeed, i, 0.1f), 0.2f);
        float goalAngle = (1 - iceF) * 2 * float(i) + At(iceAngle, i, 0);
        Vector3 e = t->localEulerAngles();
        // The size jitter shrinks with the angle left: 10 degrees off gives m = 1, and a settled
        // crystal no longer trembles.
        float m = 0.1f * std::fabs(Mathf::DeltaAngle(e.z, goalAngle));
        float e1 = Random::Range(-m, m), e2 = Random::Range(-m, m);
        float s = At(iceScale, i, 1);
        Vector3 goalScale{grown * (1 + e1) * s, grown * (1 + e2) * s, 0};
        t->localScale = t->localScale + (goalScale - t->localScale) * (q * q);
        e.z = Mathf::LerpAngle(e.z, goalAngle, q * q);
        t->SetLocalEulerAngles(e);
        SetAlpha(i < iceSr.size() ? iceSr[i].get() : nullptr, iceF * opacity);
    }
}
