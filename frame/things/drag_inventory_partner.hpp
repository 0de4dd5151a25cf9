#pragma once
// What a drag asks of an object that came out of the cat's inventory. The cat's
// inventory copy implements it; a plain draggable has none and skips every call.
#include "engine/core/objects/component.hpp"

class DragScript;

class DragInventoryPartner : public Component {
public:
    // The finger lands on the copy: take it off the tongue (its scale at that
    // moment becomes the drag's startScale) or pick it up where it lies outside.
    virtual void OnGrab(DragScript& drag) = 0;
    // The finger moved the copy this frame.
    virtual void OnMove(DragScript& drag) = 0;
    // The copy lies outside the cat, free of the tongue.
    virtual bool LiesOutside() const = 0;
    // Untouched while outside: it pulses and the arrow marks it.
    virtual void OnIdle(DragScript& drag) = 0;
    // The finger let go of the copy: drop it on its place or back into the cat.
    virtual void OnDrop(DragScript& drag) = 0;
};
