#pragma once
// An object inside the cat: on each belly child, and so on every copy the open
// mouth lays out on the tongue. A copy the finger pulls off the tongue lies
// outside the cat, pulsing under the arrow, until it is dropped on its place
// (whose name holds ">" and the item name), on a wrong place (the story
// character comments in the chat) or anywhere else (the cat eats it again).
#include <string>
#include <vector>

#include "engine/core/objects/component.hpp"
#include "frame/things/drag_inventory_partner.hpp"

class ThingScript;
class Nurse;
class Collider2D;

class InventoryScript : public DragInventoryPartner {
public:
    Ref<ThingScript> targetObject;          // the place it was dropped on, set just before ReleaseMe
    float poofSize = 1;
    std::string unlocksPurrapedia;          // the article using it unlocks, or empty
    std::vector<std::string> wrongThing;    // places where it does not fit ...
    std::vector<std::string> wrongSentence; // ... and the chat line for each
    Ref<Nurse> nurse;

    void fields(FieldVisitor& f) override;
    void Awake() override;

    // Use this copy at targetObject.
    void ReleaseMe();

    // DragInventoryPartner
    void OnGrab(DragScript& drag) override;
    void OnMove(DragScript& drag) override;
    bool LiesOutside() const override;
    void OnIdle(DragScript& drag) override;
    void OnDrop(DragScript& drag) override;

private:
    // The chat line for a wrong place among the hit's name; true when one matched.
    bool CommentOnWrongPlace(const std::string& hitName);
    // The hit is this copy's place in the view that is open now.
    ThingScript* RightPlace(Collider2D* hit) const;
    void GiveBackToCat();
    void EaseRotationToZero(float k);

    // The pulse keeps its own eased scale: the drag eases the copy back to its rest
    // scale in the same frame, which would pull the pulse off its target.
    bool idling_ = false;
    Vector3 idleScale_;
};
