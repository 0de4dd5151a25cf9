#pragma once
// The front door of the intro: the things by the door answer taps with a small
// clip, the door stays shut until the bell has rung by itself, and swinging it
// open zooms and fades the door view so the player passes through it.
#include <string>
#include <vector>

#include "engine/core/math/vector.hpp"
#include "engine/core/objects/component.hpp"
#include "frame/partners/porch_partner.hpp"

class AufklappScript;
class AudioSource;
class SpriteRenderer;
class ThingScript;

class StartScript : public Component, public DoorbellPartner {
public:
    // ---- set in the scene
    Ref<ThingScript> picture, hat, mantel, umbrella, kaktus, rug, shoes;
    Ref<ThingScript> sprechblase;
    Ref<GameObject> sprechblaseRig;
    Ref<AufklappScript> doorAufklappScript;
    Ref<GameObject> innen, aussen;
    std::vector<Ref<GameObject>> swayingThings;
    Ref<AudioSource> audioSource;

    // ---- state
    Ref<ThingScript> doorThing;
    Ref<GameObject> doorHandle;
    float innenStartScale = 1, aussenStartScale = 1;
    std::vector<Ref<SpriteRenderer>> innenSprites;
    std::vector<Vector3> innenStartSpritePos, innenStartSpriteScale;
    Ref<AufklappScript> boxAufklapp;
    std::string doorPhase, doorLinkName;  // the door's own phase and box, held back until the bell
    std::vector<std::string> doorLockedMessages;  // what the shut door says, only while it is locked
    Ref<GameObject> doorLink;
    bool passedThrough = false;  // the door swung wide open once and the box view opened

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void DingDong() override;

private:
    void OpenDoorView(float d);
    void Sway();
    void Sound(float d);
    void Taps();
    void PassThrough(float d);
};
