#pragma once
// The cabinet under the sink: its doors stay locked (a blocker lies over them)
// until the key is given back on its lock; then they unlock with a little wiggle
// and open like any hinged door, and the mug stands behind them.
#include <vector>

#include "frame/partners/item_place_partner.hpp"

class ThingScript;
class AufklappScript;

class SpueleTotalScript : public SinkCabinetPartner {
public:
    Ref<ThingScript> doorBlocker;
    Ref<ThingScript> lockedDoor;
    std::vector<Ref<AufklappScript>> doors;
    float animateDoorF = -1;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Update() override;
    void UnlockDoor() override;
};
