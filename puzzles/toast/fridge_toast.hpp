#pragma once
// The toast from the fridge up close (second layer), with a tube of mustard at one end
// and ketchup at the other hanging over it. A stroke on the toast makes the tube jump
// to where it starts and leaves a trail of blobs in the colour of the end that faces
// the player; a sideways swipe over the tube turns it round. When a stroke ends and
// the blobs read as the recipe's "i" (a yellow stem, a red dot above it), they stick
// to the toast and the cat eats it, drawing and all.
#include "engine/core/objects/component.hpp"

class ThingScript;
class SpriteRenderer;
class FridgeKlecks;

class FridgeToast : public Component {
public:
    static constexpr int kMaxBlobs = 1500;
    static constexpr int kShrinkingBlobs = 50;  // the last ones shrink to 0.3 of the size

    // ---- set in the scene
    Ref<GameObject> tubeObject;      // the tube as a whole; its thing is the drawing tip
    Ref<GameObject> tubeShadow;
    Ref<ThingScript> tube;           // the tube's body, swiped to turn it
    Ref<SpriteRenderer> sideA, sideB;  // the mustard side and the ketchup side
    Ref<GameObject> bg;              // the drawing area's upper left corner
    Ref<FridgeKlecks> klecks;        // the template blob
    Vector2 tipOffset{2.3f, 3.5f};   // from the finger to the tube
    Ref<GameObject> toast;           // carries the toast's item
    // ---- working state
    int yellowOrRed = 0;             // 0 mustard faces the player, 1 ketchup
    Vector3 tubeShadowDelta;
    Ref<ThingScript> tubeThing;      // the drawing tip, found on tubeObject
    Vector2 lastTipPos;              // the tip's local place at the end of the last frame
    int klecksCount = 0;
    int klecksGroupCount = 0;        // frames in which blobs were made
    bool victory = false;

    void fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Reads the blobs on the toast against the recipe; right, they stick and the cat eats it.
    void CheckVictory();

private:
    void TurnTube();
    void ShowFacingSide();
    void StartStrokeOnEmptyTouch();
    void Draw();
    void MakeBlob(Vector2 at);
};
