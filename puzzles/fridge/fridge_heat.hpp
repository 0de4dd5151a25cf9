#pragma once
// The hot frame around the fridge view: three shimmering layers of warm air that
// breathe in and out of size and fade in slowly once the fridge is hot.
#include <array>
#include <vector>

#include "engine/core/objects/component.hpp"

class SpriteRenderer;

class FridgeHeat : public Component {
public:
    std::vector<Ref<SpriteRenderer>> frame;  // 3
    std::vector<float> startScale;
    float opacity = 1;
    std::vector<float> bgSpeed{0.01f, 0.05f, 0.4f};
    float heatF = 0;
    std::vector<float> alpha;

    void fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;
};
