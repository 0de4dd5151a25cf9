/*
 * Declares a component that hands its own world placement, and with copyColor its sprite's colour,
 * to the target.
 */
#pragma once
// Makes a target sprite follow this (usually invisible, clip-driven) driver.
#include "engine/core/objects/component.hpp"

class SpriteRenderer;

class CopyMovement : public Component {
public:
    Ref<GameObject> target;
    Ref<SpriteRenderer> ownSr;
    Ref<SpriteRenderer> targetSr;
    // Awake switches off only the driver's renderer; its colour is still copied.
    bool hidden = true;
    bool copyColor = true;

    void fields(FieldVisitor& f) override {
        f("target", target);
        f("hidden", hidden);
        f("copyColor", copyColor);
        f.State("ownSr", ownSr);
        f.State("targetSr", targetSr);
    }
    void Awake() override;
    void LateUpdate() override;
};
