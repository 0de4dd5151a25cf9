#pragma once
// A frost patch on the cold cat: it grows toward its authored size as the cold
// reaches the cat, and fades in as it grows.
#include "engine/core/objects/component.hpp"

class SpriteRenderer;

class CatFreeze : public Component {
public:
    Vector3 maxScale{1, 1, 1};
    float coolF = 0;
    Ref<SpriteRenderer> sr;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Update() override;
};
