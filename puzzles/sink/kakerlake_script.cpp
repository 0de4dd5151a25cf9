/*
 * Moves a cockroach by searching the water picture that SpueleScript has chosen for the current
 * level. Update hands that picture to Step, which tries points at growing distance and widening
 * angle until OnEdge accepts one. The rotation on the transform is the only heading kept: each
 * frame's search starts from it and turns it a little. Once the sink is solved, Update stops
 * stepping.
 */
#include "puzzles/sink/kakerlake_script.hpp"

#include <cmath>

#include "engine/anim/animation.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/render/sprites/sprite.hpp"
#include "frame/nurse/nurse.hpp"
#include "persistence/execution_order.hpp"
#include "puzzles/sink/spuele_script.hpp"

REGISTER_COMPONENT(KakerlakeScript, ExecutionOrder::Default);

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180;
constexpr float kSlowFrom = 2, kSlowest = 0.65f;  // world distance to the slow-down point
constexpr float kSideLook = 0.1f;                 // how far to its right a cockroach feels for dry enamel
constexpr int kWidestTurn = 159;

// The edge map spans −5.12..5.12 of the sink's own units on each axis over 256 steps.
Color Sample(const Sprite& edges, float x, float y) {
    // Off the map (or not a number at all) counts as dry; the casts below stay in range.
    if (!(std::fabs(x) < 6 && std::fabs(y) < 6)) return Color{0, 0, 0, 0};
    // 100 steps per unit, four to a map cell: x 0 gives cell 128 and x 1 gives 153. Points between
    // 5.12 and 6 fall outside and are clamped to the border cell, so 5.5 gives 265 and reads 255.
    int px = int((int(100 * x) + 512) / 4), py = int((int(100 * y) + 512) / 4);
    if (edges.rect.width != 256) px = int(float(px) * edges.rect.width / 256);
    if (edges.rect.height != 256) py = int(float(py) * edges.rect.height / 256);
    px = Mathf::Clamp(px, 0, int(edges.rect.width) - 1);
    py = Mathf::Clamp(py, 0, int(edges.rect.height) - 1);
    return edges.GetPixel(px, py);
}
}  // namespace

void KakerlakeScript::fields(FieldVisitor& f) {
    f("legs", legs);
    f("fuehler", fuehler);
    f("spueleScript", spueleScript);
    f("slowDownCenter", slowDownCenter);
    f.State("goTo", goTo);
    f.State("goToAlpha", goToAlpha);
    f.State("startPos", startPos);
    f.State("startRot", startRot);
}

void KakerlakeScript::Start() {
    // The probes become siblings of the cockroach, so Step can give them its local coordinates
    // unchanged.
    auto probe = [this](const char* name) {
        return World::current().CreateObject(name, transform()->parent());
    };
    if (!goTo) goTo = probe("sniffer");
    if (!goToAlpha) goToAlpha = probe("sniffer_alpha");
    startPos = {transform()->localPosition.x, transform()->localPosition.y};
    startRot = transform()->localEulerAngles();
}

void KakerlakeScript::Reset() {
    // SpueleScript's Reset calls this too, perhaps before Start here. Exactly (0, 0) is the mark
    // for that, so no cockroach may have its start place there.
    if (startPos.x == 0 && startPos.y == 0) return;  // the start pose is not known yet
    transform()->localPosition = {startPos.x, startPos.y, transform()->localPosition.z};
    transform()->SetLocalEulerAngles(startRot);
    transform()->localScale = {1, 1, 1};
}

void KakerlakeScript::Hide() {
    if (auto* a = gameObject()->GetComponent<Animation>()) a->Play("kakerlake_hide");
}

// Heading 0 points up and grows counterclockwise, so (cos, sin) is the direction to the right. The
// heading is that of the tried step, not the one the body has now.
bool KakerlakeScript::OnEdge(const Sprite& edges, float x, float y, float headingDegrees) {
    Color here = Sample(edges, x, y);
    if (!(here.r < 0.4f && here.a > 0.9f)) return false;
    float b = headingDegrees * kDegToRad;
    Color right = Sample(edges, x + kSideLook * std::cos(b), y + kSideLook * std::sin(b));
    return right.a < 0.5f;
}

bool KakerlakeScript::Step(const Sprite& edges, int frame) {
    float f = 0;
    if (slowDownCenter) {
        Vector3 a = transform()->position(), c = slowDownCenter->transform->position();
        float s = std::hypot(a.x - c.x, a.y - c.y);
        f = Mathf::Clamp01((kSlowFrom - s) / (kSlowFrom - kSlowest));
    }
    Vector3 p = transform()->localPosition;
    float heading = transform()->localEulerAngles().z;
    for (int d = 4; d <= 56; d += 4) {
        float length = (1.5f - f) * 0.01f * float(d);
        // Offsets run 0, -1, +2, -3, +4 and so on, so the smallest turn wins at each distance. The
        // shortest step is 0.06 far from the slow-down point and 0.02 close to it.
        for (int i = 0; i <= kWidestTurn; ++i) {
            float angle = heading + float(i % 2 == 0 ? i : -i);
            float b = angle * kDegToRad;
            float x = p.x - length * std::sin(b), y = p.y + length * std::cos(b);
            if (!OnEdge(edges, x, y, angle)) continue;
            transform()->localPosition = {x, y, p.z};
            // The place jumps to the point found, but the body turns only a fifth of the way, the
            // short way round: from 350 towards 10 it reaches 354.
            transform()->SetLocalEulerAngles({0, 0, Mathf::LerpAngle(heading, angle, 0.2f)});
            if (goTo) {
                goTo->transform->localPosition = {x, y, p.z};
                goTo->transform->SetLocalEulerAngles({0, 0, angle});
            }
            for (size_t leg = 0; leg < legs.size(); ++leg)
                if (legs[leg]) legs[leg]->transform->SetLocalEulerAngles({0, 0, 10 * std::sin(float(leg) + float(frame) + 1)});
            if (fuehler) fuehler->transform->SetLocalEulerAngles({0, 0, 90 + 10 * std::sin(0.3f * float(frame))});
            return true;
        }
    }
    return false;
}

void KakerlakeScript::Update() {
    if (!spueleScript || !spueleScript->theWaterTexture) return;
    if (spueleScript->victory) return;  // hiding in the drain
    Step(*spueleScript->theWaterTexture, Nurse::time);
}
