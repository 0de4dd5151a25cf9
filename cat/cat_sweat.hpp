#pragma once
// A sweat drop on the hot cat: it hangs at its own place near the top, runs
// down while it is visible, fades out toward the bottom and starts again.
#include "engine/core/objects/component.hpp"

class SpriteRenderer;

class CatSweat : public Component {
public:
    float startX = 0;
    float startScale = 0.75f;  // 0.6..0.9, new each run
    float turnSpeed = 1;       // 0.5..1.5, new each run
    float hotF = 0;
    Ref<SpriteRenderer> sr;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Update() override;
    void ResetDrop();
};
