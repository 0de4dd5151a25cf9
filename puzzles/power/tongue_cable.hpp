#pragma once
// The portrait's tongue between the mouth and its tip: a sliced sprite hanging from this
// object's place down to the tip, as long as the tip has been pulled.
#include "engine/core/objects/component.hpp"

class SpriteRenderer;

class TongueCable : public Component {
public:
    Ref<GameObject> tip;            // where the cable ends
    Ref<SpriteRenderer> sr;         // found on this object

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void LateUpdate() override;
};
