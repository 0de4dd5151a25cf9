#pragma once
// The cold frame around the fridge view: frosted corners that whiten in, and ice
// crystals that grow and settle into place as the fridge freezes (restless while
// they are still forming). Everything is drawn only inside the close-up's circle.
#include <vector>

#include "engine/core/objects/component.hpp"

class SpriteRenderer;

class FridgeIce : public Component {
public:
    float opacity = 1;
    std::vector<Ref<SpriteRenderer>> bg;
    std::vector<Ref<GameObject>> ice;
    std::vector<Ref<SpriteRenderer>> iceSr;
    std::vector<float> bgSpeed{0.003f, 0.03f, 0.3f};
    std::vector<float> iceSpeed, iceAngle, iceScale;
    float iceF = 0;

    void fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;
};
