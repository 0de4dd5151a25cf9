#pragma once
// The darkened room behind the phone while the bonus page shows: it fades in and
// out by a twentieth a frame, takes the sprites that belong to the page along,
// and switches itself off once it has faded out.
#include <vector>

#include "engine/core/objects/component.hpp"

class SpriteRenderer;

class BonusBackground : public Component {
public:
    static constexpr float kStep = 0.05f;    // of the fade, each frame
    static constexpr float kDarkest = 0.67f;  // the background's alpha when faded in

    bool fadingIn = false;
    float backgroundF = 0;                              // 0..1, the fade
    Ref<SpriteRenderer> background;                     // its own sprite, taken at start
    std::vector<Ref<SpriteRenderer>> spriteRendererStuff;  // sprites fading with it

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Update() override;
};
