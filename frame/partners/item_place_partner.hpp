#pragma once
// The puzzles that take an object the cat gives out: the cupboard top keeps the
// dishes and numbers put on it, the sink cabinet opens with the key. Each puzzle
// registers itself under its interface; without one the use is logged and skipped.
#include <string>

#include "engine/core/math/vector.hpp"
#include "engine/core/objects/component.hpp"

// A plain interface: the cupboard's component is an early-start partner as well.
class CupboardTopPartner {
public:
    virtual ~CupboardTopPartner() = default;
    // An object was placed on the cupboard top, at this place in the target's parent.
    virtual void AddObject(const std::string& name, Vector3 position) = 0;
};

class SinkCabinetPartner : public Component {
public:
    // The key was used on the sink cabinet.
    virtual void UnlockDoor() = 0;
};
