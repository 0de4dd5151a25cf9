#pragma once
// The fog the player sees the cat in after being drawn into the box: drifting,
// breathing pieces around a window cut by masks. The box writes its thickness
// while it opens; afterwards it darkens back by itself and clears on request.
#include <vector>

#include "engine/core/objects/component.hpp"
#include "frame/partners/fog_partner.hpp"

class SpriteRenderer;

class FogController : public Component, public FogPartner {
public:
    // ---- set in the scene
    std::vector<Ref<GameObject>> fog;        // pieces named "low" sit lower, "light" ones are thinner
    Ref<SpriteRenderer> bgSr;
    std::vector<Ref<GameObject>> fuckingMasks;
    float fuckingMaskSize = 0.3f;            // the window in the fog, 0..1

    // ---- state
    float alphaValue = 0;                    // opacity 0..1 ("alpha")
    float darkness = 0;
    bool isCleaning = false;
    std::vector<Ref<SpriteRenderer>> fogSr;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void GoAway() override { isCleaning = true; }
    float alpha() const override { return alphaValue; }

private:
    void ShowSprites(bool show);
};
