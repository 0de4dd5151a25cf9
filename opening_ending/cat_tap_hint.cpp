/*
 * Fades a hand sprite in and bobs it above its starting local position while the story stays in
 * one phase. Start must find the sprite first; without one, Update does nothing.
 */
#include "opening_ending/cat_tap_hint.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/component_registry.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/transform.hpp"
#include "engine/core/time.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/partners/story_partner.hpp"

REGISTER_COMPONENT(CatTapHint, ExecutionOrder::Default);

namespace {
constexpr float kTapSeconds = 1.1f;  // one tap, down and up
constexpr float kLift = 0.35f;       // how far the fingertip rises between taps
constexpr float kFade = 0.08f;
}  // namespace

void CatTapHint::fields(FieldVisitor& f) {
    f("showAfter", showAfter);
    f.State("hand", hand);
    f.State("restPos", restPos);
    f.State("waited", waited);
}

void CatTapHint::Start() {
    hand = GetComponent<SpriteRenderer>();
    restPos = transform()->localPosition;
    if (hand) hand->color.a = 0;
}

void CatTapHint::Update() {
    if (!hand) return;
    const bool waiting = StoryPartner::phase == "welcomeCat";
    // Leaving the phase zeroes the count, so a later return waits the full delay again.
    waited = waiting ? waited + Time::deltaTime : 0;
    const float goal = waiting && waited > showAfter ? 1.0f : 0.0f;
    hand->color.a += (goal - hand->color.a) * kFade;
    // Easing only nears zero; this snaps the last trace to fully clear.
    if (goal == 0 && hand->color.a < 0.01f) hand->color.a = 0;
    // Up, then quickly down onto the cat: a tap a player copies without thinking.
    float phase = std::fmod(waited, kTapSeconds) / kTapSeconds;
    // Squared sine: 0 at both ends of a tap, 1 at 0.55 s, so the wrap causes no jump.
    float up = std::pow(std::sin(phase * 3.14159265f), 2.0f);
    transform()->localPosition = restPos + Vector3{0.5f * kLift * up, kLift * up, 0};
}
