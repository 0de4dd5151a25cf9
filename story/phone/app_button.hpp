#pragma once
// Every tappable element inside the phone's apps: chat answers, colour and
// accessory choosers, encyclopedia links, the phone's back and close buttons,
// settings functions and web links. A button acts when a tap ends on it; its
// `type` decides what it does, `name` is the argument and `state` its look.
#include <string>

#include "engine/core/math/color.hpp"
#include "engine/core/math/vector.hpp"
#include "frame/partners/app_partner.hpp"

class AudioClip;
class AudioSource;
class BoxCollider2D;
class Nurse;
class SpriteRenderer;

class AppButton : public AppButtonPartner {
public:
    std::string type = "button";
    std::string name;
    std::string state;
    std::string bornInPhase;
    bool bornInPhaseGiven = false;     // set by whoever made the button (the chat); Start keeps it
    std::string triggersPhase;
    Ref<AppButton> connectedToOtherButton;
    Ref<BoxCollider2D> collider;
    Vector3 startScale{1, 1, 1};
    Ref<SpriteRenderer> spriteRenderer;
    bool beingTouched = false;
    AudioClip* sound = nullptr;
    Ref<AudioSource> audioSource;
    Ref<Nurse> nurse;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void TouchMe() override;
    void Press();
    void UpdateText();
    void CheckColorChooserSize();
    void CheckAccessoireChooserSizeAndActiveness() override;

    // Greys a chat answer that can no longer be chosen.
    void Disable();
    // The button's screen distance below the phone header, in scene units
    // (large when the phone has no header), and whether that counts as under it.
    float DistanceBelowHeader() const;

    // The labels of the settings functions (German; translated when shown).
    static std::string HintsLabel();
    static std::string TextSizeLabel();

private:
    void PressFunction();
    void Colour(const Color& c);
};
