#pragma once
// Where the story puts the cat: centred when it first appears, back to its
// resting place when the fog clears.
// The component that implements it registers itself as this partner.
class CatPlacementPartner {
public:
    virtual ~CatPlacementPartner() = default;
    virtual void Center(bool fast) = 0;
    virtual void ResetPosition() = 0;
};
