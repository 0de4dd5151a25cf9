/*
 * Animates a bank of fog sprites from three values: opacity, darkness and window size. Awake
 * caches the renderers, and Update first fades the values, then either poses and tints everything
 * or switches the renderers off. GoAway just raises a flag, and the clearing happens step by step
 * in Update.
 */
#include "opening_ending/fog_controller.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/math/quaternion.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/transform.hpp"
#include "engine/core/partners.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"

REGISTER_COMPONENT(FogController, ExecutionOrder::Default);

void FogController::fields(FieldVisitor& f) {
    f("fog", fog);
    f("bgSr", bgSr);
    f("fuckingMasks", fuckingMasks);
    f("fuckingMaskSize", fuckingMaskSize);
    f("alpha", alphaValue);
    f("darkness", darkness);
    f("isCleaning", isCleaning);
    f.State("fogSr", fogSr);
}

void FogController::Awake() {
    Partners::Register<FogPartner>(this);
    fogSr.clear();
    // A missing piece still gets a null entry, so fogSr[i] stays the renderer of fog[i]; Update
    // relies on the matching index.
    for (GameObject* piece : fog) fogSr.push_back(piece ? piece->GetComponent<SpriteRenderer>() : nullptr);
}

void FogController::Start() { transform()->localPosition = {0, 0, 2}; }

void FogController::ShowSprites(bool show) {
    if (bgSr) bgSr->SetEnabled(show);
    for (SpriteRenderer* sr : fogSr)
        if (sr) sr->SetEnabled(show);
}

void FogController::Update() {
    const float t = float(Nurse::time);
    // A fixed step per update, not per second: from 1, darkness needs about 500 updates to reach
    // 0, and alphaValue below about 1000.
    darkness = Mathf::Clamp01(darkness - 0.002f);
    if (isCleaning) {
        alphaValue = Mathf::Clamp01(alphaValue - 0.001f);
        if (alphaValue <= 0) {
            Log::Info("FOG", "cleaning done");
            isCleaning = false;
        }
    }
    if (alphaValue > 0.01f && fuckingMaskSize > 0.001f) {
        // The flag of bgSr stands for the whole set, so the renderers are switched on a change and
        // not in each update.
        if (bgSr && !bgSr->enabled()) ShowSprites(true);
        const float g = 1 - 0.7f * darkness;
        for (size_t i = 0; i < fog.size(); ++i) {
            GameObject* piece = fog[i];
            if (!piece) continue;
            // Shifts the phase by 10 radians per piece, so pieces sharing the same formulas drift
            // out of step.
            const float c = 10.0f * float(i);
            Transform* tr = piece->transform;
            const float turn = 5 * std::sin(c + 0.005f * t);
            tr->localRotation = Quaternion::AngleAxis(turn, Nurse::f);
            Vector3 pos{0.5f * std::sin(c + 0.005f * t), 0.5f * std::sin(c + 0.002f * t), 0};
            if (piece->name == "low") pos = pos + tr->localRotation * Vector3{0, -1, 0};
            tr->localPosition = pos;
            tr->localScale = {0.5f * (1.3f + 0.3f * std::sin(c + 0.003f * t)), 0.5f * (1 + 0.3f * std::sin(c + 0.0045f * t)), 0.5f};
            const float k = piece->name == "light" ? 0.7f : 1.0f;
            if (i < fogSr.size() && fogSr[i])
                fogSr[i]->color = Color{g, g, g, k * alphaValue * (0.7f + 0.3f * std::sin(c + 0.004f * t))};
        }
        if (bgSr) bgSr->color = Color{g, g, g, alphaValue};
        const float m = fuckingMaskSize;
        for (GameObject* mask : fuckingMasks) {
            if (!mask) continue;
            // A small window is flatter than it is wide: m = 0.3 gives 0.3 by 0.132, m = 1 gives 1
            // by 1.
            if (Transform* parent = mask->transform->parent()) parent->localScale = {m, Mathf::Lerp(m, m * m, 0.8f), 1};
            mask->transform->Rotate(Vector3{0, 0, 1}, 0.5f);
            mask->transform->localScale = {1 + 0.1f * std::sin(0.03f * t), 1 + 0.1f * std::sin(0.045f * t), 1};
        }
    } else if (bgSr && bgSr->enabled()) {
        ShowSprites(false);
    }
}
