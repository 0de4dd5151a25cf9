#pragma once
// The two drawers of the cupboard under the counter, up close: a tap slides a
// drawer open or shut with a sound; both slide shut when the view closes.
#include "engine/core/objects/component.hpp"

class ThingScript;
class AudioSource;
class AudioClip;

class SchrankBottomController : public Component {
public:
    Ref<ThingScript> drawer1, drawer2;
    float drawer1f = 0, drawer2f = 0;      // how far open, 0..1
    bool drawer1Open = false, drawer2Open = false;
    Vector2 drawer1Start, drawer2Start;    // closed local positions
    Ref<AudioSource> audioSource1, audioSource2;
    AudioClip* openSound = nullptr;
    AudioClip* closeSound = nullptr;

    // How far each drawer slides out when fully open (local units).
    static constexpr Vector2 kDrawer1Travel{1, -0.6f};
    static constexpr Vector2 kDrawer2Travel{-0.8f, -0.6f};
    static constexpr float kStep = 0.1f;   // opening amount per frame

    void fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;

private:
    void Toggle(bool& open, AudioSource* source);
    void Pose(ThingScript* drawer, Vector2 start, Vector2 travel, float amount);
};
