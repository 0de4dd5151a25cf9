#pragma once
// The big box behind the front door: a small phone beside it that shakes with
// the caller's messages and opens the real phone when tapped, two flaps that
// open together, a camera dolly that moves into the box while they open, the
// fog thickening with them, and the player drawn in once the box is wide open.
#include "engine/core/math/vector.hpp"
#include "engine/core/objects/component.hpp"
#include "frame/partners/porch_partner.hpp"

class AppIconPartner;
class AufklappScript;
class FogController;
class Nurse;
class ThingScript;

class PorchScript : public Component, public PorchPartner {
public:
    // ---- set in the scene
    Ref<ThingScript> phone;
    Ref<AufklappScript> leftAufklapp, rightAufklapp;
    Ref<GameObject> dolly;
    Vector3 dollyRotationTarget{-90, 0, 0};
    Ref<GameObject> bg;

    // ---- state
    Ref<AppIconPartner> catsApp;
    Ref<ThingScript> leftAufklappThing, rightAufklappThing;
    // What the flaps say while they hold (until the phone is answered), and only then.
    std::vector<std::string> leftLockedMessages, rightLockedMessages;
    Vector3 dollyTarget;
    Ref<FogController> fog;
    bool openedBox = false;
    Ref<Nurse> nurse;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void VibratePhone() override;

private:
    void AnswerSmallPhone();
    void CoupleFlaps();
    void OpenFlapsOnTap();
    void LockFlaps(bool locked);
    void StopPleasOnceOpening(float p);
    void DrawIn();
};
