#pragma once
// Lets the finger drag a touchable thing across the screen plane: optionally along
// one axis only and inside a trigger area, brought to the front while held, and
// glided to a corrected place on request. Copies taken out of the cat's inventory
// run the inventory's own steps on top.
#include <string>

#include "engine/core/objects/component.hpp"

class ThingScript;
class SpriteRenderer;
class Nurse;
class DragInventoryPartner;

class DragScript : public Component {
public:
    static inline int atLayer = 10;  // last sort order handed to a grabbed object

    // ---- set in the scene
    int maxLayer = 10000;            // atLayer wraps to 10 above this; 0: never raise the object
    Ref<GameObject> bounds;    // a 2D trigger area; leaving it stops the drag
    float pressedScale = 1.07f;
    std::string lockAxis;            // "x": keeps its world x; "y": keeps its world y
    Vector2 deltaFromMain;           // a chip's solved offset from the main chip

    // ---- found at creation and working state
    Ref<ThingScript> thing;
    Vector3 startScale{1, 1, 1};
    Ref<SpriteRenderer> sr;
    int startLayer = 0;
    Vector3 oldPos, oldOldPos;
    bool canMove = true;
    Vector2 fromPos, toPos;
    float correctF = -1;             // progress of the correction glide; negative: none
    Ref<DragInventoryPartner> inventoryScript;
    Ref<Nurse> nurse;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Update() override;
    void OnTriggerExit2D(Collider2D* other) override;

    // Back to the scattered start marked by a first child named "pos".
    void Reset();
    // Shift the glide's goal by −delta and start the glide unless one runs.
    void MoveToRightPos(Vector2 delta);

private:
    void Grab();
    void Follow();
    void Rest();
    void ShrinkToStartScale();
};
