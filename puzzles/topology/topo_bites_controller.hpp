#pragma once
// The little topology cabinet on the hall wall, up close. The first tap turns it about and the
// grey ball "zero" rolls out for the cat; later taps only shake it. Behind its door it keeps
// the key to the glass cupboard, painted so that it reads only in the dark: while the portrait
// is powered, the room's darkness fades away in this view and the cabinet's own darkness,
// lit by the portrait's eyes and carrying the glowing key, fades in, brighter the further
// the door stands open.
#include "engine/core/objects/component.hpp"

class Animation;
class AufklappScript;
class SpriteRenderer;
class ThingScript;

class TopoBitesController : public Component {
public:
    // ---- set in the scene
    Ref<GameObject> darkness;                 // kept for the scene; the code does not use it
    Ref<GameObject> zero;                     // the ball lying in the cabinet
    Ref<Animation> anim;                      // "topobites_turn" and "topobites_shake"
    Ref<ThingScript> box;                     // 1 after a shake or once the ball is taken, 2 powered
    Ref<SpriteRenderer> darknessSelf;         // the cabinet's own darkness with the key
    Ref<AufklappScript> aufklapp;             // the cabinet's door

    // ---- found at start and working state
    float darkF = 0;
    Ref<SpriteRenderer> darknessMain;         // the darkness over close-ups (the frame controller's)
    Ref<SpriteRenderer> darknessSelfClone;
    float darknessAlpha = 0;

    void fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Tap();
    void BlendDarkness();
    void GiveBackDarkness();
    bool started_ = false;
};
