#pragma once
// A control the message bubble must not cover: the temperatron's wheels, the small phone
// beside the box, the cat's face while it is being decided. While the bubble would lie
// over one of them on the screen, the phone lifts the bubble above it (it grows upwards
// from its tail, so up is where it has room).
#include <string>

#include "engine/core/math/vector.hpp"
#include "engine/core/objects/component.hpp"

struct ScreenRect {
    float left = 0, bottom = 0, right = 0, top = 0;  // pixels, origin lower left
    bool Overlaps(const ScreenRect& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

class KeepClearOfMessages : public Component {
public:
    // ---- set in the scene
    Vector2 size{1, 1};       // the control's area in the object's own units, centred on it
    Vector2 offset{0, 0};     // the area's centre, in the object's own units
    std::string onlyInPhase;  // kept clear only in this story phase; empty: always

    void fields(FieldVisitor& f) override;

    // Whether the area counts now, and where it lies on the screen.
    bool Wanted() const;
    ScreenRect OnScreen() const;
};

// The rectangle a (sliced) sprite covers on the screen.
ScreenRect ScreenRectOf(const class SpriteRenderer& sprite);
// How many pixels a bubble that would lie at `bubble` must go up to leave every control
// that is kept clear free (0 when it covers none).
float LiftToKeepClear(const ScreenRect& bubble);
