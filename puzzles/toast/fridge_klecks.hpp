#pragma once
// One blob of mustard or ketchup on the toast: it pops out small and swells to its
// size over its first frames. Its highlight (the first child) is drawn above every
// blob of its colour, so a trail of blobs reads as one glossy line of sauce.
#include "engine/core/math/color.hpp"
#include "engine/core/objects/component.hpp"

class SpriteRenderer;

class FridgeKlecks : public Component {
public:
    static constexpr int kGrowFrames = 49;
    static constexpr float kStartScale = 0.1f;
    static constexpr float kFullScale = 0.28f;

    // ---- set in the scene (on the template) or by the toast that makes the blob
    float size = 1;             // factor of the full size (the last blobs are smaller)
    float highlightSize = 1;    // factor of the highlight's size (the toast makes it wave)
    int lifeTime = 0;           // frames lived
    Color redColor = Color::white(), redHighlight = Color::white();  // ketchup's looks
    bool isRed = false;
    // ---- found at creation
    Ref<SpriteRenderer> mainSprite, hiliteSprite;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // Small, in its colour and on its sort orders: what a new blob looks like. The toast
    // calls it as it makes a blob, so that the frame it appears in already shows it so.
    void Dress();
};
