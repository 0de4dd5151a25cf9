#pragma once
// The kitchen's poster frame up close. Once the cat has hung the lucky cat's first
// prize in it, the poster shows there (how to roll the dice) and the pale patch
// where it hangs answers a tap with what the poster says.
#include "engine/core/objects/component.hpp"

class ThingScript;

class PosterController : public Component {
public:
    bool victory = false;
    Ref<ThingScript> posterShadow;
    Ref<GameObject> poster;

    void fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;

private:
    void ShowWhenHanging();
};
