#pragma once
// In the fog the cat waits to be touched before the story goes on, and nothing else
// moves: after a few seconds a gloved hand taps at the cat's chest, over and over,
// until the cat is touched (the story leaves "welcomeCat"). The hand sits on the cat,
// so it follows it; its fingertip is the sprite's pivot.
#include "engine/core/math/vector.hpp"
#include "engine/core/objects/component.hpp"

class SpriteRenderer;

class CatTapHint : public Component {
public:
    float showAfter = 4;  // seconds of "welcomeCat" before the hand comes
    Ref<SpriteRenderer> hand;
    Vector3 restPos;      // where the fingertip touches, taken at start
    float waited = 0;

    void fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;
};
