#pragma once
// A sticker stuck somewhere in the house: a tap peels it off. An accessory
// sticker (its name is the accessory's) unlocks that accessory for the cat; the
// "bonus" sticker on the photo of two cats installs the bonus app and unlocks
// its article. The peeled sticker curls away with its clip, the phone announces
// what it brought, and the sticker is gone for good: a collected one never comes
// back at the next start.
//
// Its tree: the sticker's first child holds the picture as its first child (the
// tap area, named "sticker" so the hit test prefers it); the bonus sticker's
// second grandchild shows the same picture (the curling back side).
#include <string>

#include "engine/core/objects/component.hpp"

class Animation;
class ThingScript;

class Sticker : public Component {
public:
    static constexpr const char* kPeelClip = "sticker_abziehen.2";
    static constexpr float kPeelFrom = 0.2f;  // seconds into the clip the peel starts at

    std::string name;  // the accessory it unlocks, or "bonus"

    // ---- state
    Ref<ThingScript> thing;  // on the first grandchild: the tap area
    bool abgezogen = false;  // peeled off
    Ref<Animation> anim;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    bool IsBonus() const { return name == "bonus"; }
    // Whether a sticker of this name was collected already (bonus: the bonus is unlocked).
    static bool Collected(const std::string& name);

private:
    void PeelOff();
    void Announce();
    bool announced_ = false;
};
