#pragma once
// The fog around the cat at the end of the intro: the story clears it and lets
// the box music fade with it.
// The component that implements it registers itself as this partner.
class FogPartner {
public:
    virtual ~FogPartner() = default;
    virtual void GoAway() = 0;
    virtual float alpha() const = 0;
};
