#pragma once
// The open fridge up close (first layer): its hinged door with the handle that tilts
// while dragged, the small temperature needle, the hot and cold frames, the apple in
// its ice (melting at the hottest setting, flies once melted, gone once cold), the
// toast and the mustard bottle. While the view exists it tells the cat how far the
// door stands open and how warm the fridge is.
#include "engine/core/objects/component.hpp"

class AufklappScript;
class ThingScript;
class AudioSource;

class FridgeController : public Component {
public:
    Ref<AufklappScript> doorAufklappScript;
    Ref<ThingScript> doorThing;     // found at start on the door
    Ref<GameObject> doorHandle;     // the door's first child
    Ref<GameObject> tempNeedleSmall;
    Ref<GameObject> hotFrame, coldFrame;
    Ref<GameObject> apple, appleIce, appleFlies, appleWater;
    Ref<GameObject> toast, senf;
    Vector2 senfStart;
    Ref<AudioSource> audioSource;   // the hum, on this object

    void fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void TiltHandle();
    void ShowInside();
    void Hum();
};
