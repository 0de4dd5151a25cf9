#pragma once
// One dot of the ball's wave trail. The ball leaves copies named "clone" behind;
// they fade and vanish after 200 frames, except on the question channel, where
// the interference picture the player made has to stay.
#include "engine/core/objects/component.hpp"

class SpriteRenderer;

class TvWaveDot : public Component {
public:
    int lifeTime = 0;  // frames lived
    Ref<SpriteRenderer> sprite;

    static constexpr int kLifeFrames = 200;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Update() override;
};
