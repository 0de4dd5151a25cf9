#pragma once
// The scientist's portrait beside the TV and the wall outlet below it, up close. The
// portrait's long tongue is a power cable: pulled down into the outlet it powers the
// portrait, whose eyes then shine while the room goes dark in flickers; grabbed again it
// comes out and the portrait is off. The outlet also feeds the TV, and only one plug fits:
// while the TV's plug is in, the tongue stops short of the outlet. The view scrolls down
// with a pulled tongue, so the outlet comes into sight.
#include "engine/core/math/vector.hpp"
#include "engine/core/objects/component.hpp"

class ThingScript;
class DragScript;
class SpriteRenderer;

class ZwirbelController : public Component {
public:
    // ---- set in the scene
    Ref<GameObject> rig;                 // the view group that follows a pulled tongue
    Ref<GameObject> outlet;
    Ref<ThingScript> tongue;             // the tongue's tip, draggable
    float kulanz = 1.5f;                 // slack before the view follows
    Ref<GameObject> zwirbelOff, zwirbelOn;
    Ref<GameObject> darknessMain;        // the darkness over a close-up (the frame controller's when unset)
    Ref<SpriteRenderer> darknessAugen;   // the eyes as they shine in the dark
    Ref<ThingScript> tvPlug;             // the TV's plug, draggable
    Ref<GameObject> tvCable1, tvCable2;
    Ref<ThingScript> roomOutlet;         // the room's outlet (the room's "steckdose" when unset)

    // ---- found at start and working state
    Ref<DragScript> tongueDrag, tvDrag;
    Vector2 tongueStart, tvPlugStart;
    bool zwirbelPoweredAtTouchStart = false;
    bool tvPoweredAtTouchStart = false;
    bool deactivateCamera = false;
    float darkF = 0;                     // the shining eyes' alpha
    float darkFlickerF = 0;              // the chance that the darkness shows
    Ref<SpriteRenderer> darknessAugenClone;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FindPartners();
    void RestTongue();
    void LimitTongue();
    void FollowTongue();
    void TongueTouch();
    void PlugInTongue();
    void Darkness();
    void Flicker();
    void TvPlugTouch();
    void RestTvPlug();
    void CableLooks();
    void ShowPowerLook();
    void DropEyesCopy();
    bool openedFromOutlet_ = false;
    bool started_ = false;
};
