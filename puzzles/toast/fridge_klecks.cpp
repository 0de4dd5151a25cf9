/*
 * Gives a blob its small starting look, then eases it towards full size over 49 updates, after
 * which the component switches itself off.
 */
#include "puzzles/toast/fridge_klecks.hpp"

#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"

REGISTER_COMPONENT(FridgeKlecks, ExecutionOrder::Default);

namespace {
constexpr float kHighlightScale = 0.38f;
constexpr float kGrowEase = 0.2f;
constexpr int kRedOrder = 4, kRedHighlightOrder = 5;
}  // namespace

void FridgeKlecks::fields(FieldVisitor& f) {
    f("size", size);
    f("highlightSize", highlightSize);
    f("lifeTime", lifeTime);
    f("redColor", redColor);
    f("redHighlight", redHighlight);
    f("isRed", isRed);
    f.State("mainSprite", mainSprite);
    f.State("hiliteSprite", hiliteSprite);
}

void FridgeKlecks::Awake() {
    mainSprite = gameObject()->GetComponent<SpriteRenderer>();
    if (transform()->childCount() > 0) hiliteSprite = transform()->GetChild(0)->gameObject()->GetComponent<SpriteRenderer>();
}

void FridgeKlecks::Start() {
    // A lifeTime above 0 means growth has begun, and dressing then would throw the scale back to
    // the start.
    if (lifeTime == 0) Dress();
}

void FridgeKlecks::Dress() {
    transform()->localScale = {kStartScale, kStartScale, kStartScale};
    if (hiliteSprite) {
        // This scale is local to the blob, so the highlight swells with its parent and needs no
        // growth step of its own.
        float s = kHighlightScale * highlightSize;
        hiliteSprite->transform()->localScale = {s, s, s};
    }
    if (!isRed) return;
    if (mainSprite) {
        mainSprite->color = redColor;
        mainSprite->sortingOrder = kRedOrder;
    }
    if (hiliteSprite) {
        hiliteSprite->color = redHighlight;
        hiliteSprite->sortingOrder = kRedHighlightOrder;
    }
}

void FridgeKlecks::Update() {
    if (lifeTime >= kGrowFrames) {
        // Grown: nothing changes any more, so the frame need not visit it again.
        SetEnabled(false);
        return;
    }
    ++lifeTime;
    float goal = kFullScale * size;
    // Closes a fifth of the remaining gap per update: with size 1 the scale goes 0.1, 0.136,
    // 0.1648 and on towards 0.28, fast at first and then ever slower.
    float s = Mathf::Lerp(transform()->localScale.x, goal, kGrowEase);
    transform()->localScale = {s, s, s};
}
