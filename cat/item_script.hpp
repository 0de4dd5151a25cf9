#pragma once
// A takeable object in the room: a tap on its touchable thing feeds it to the cat,
// which licks it off the scene and keeps its name in the saved inventory. An object
// already eaten, or already standing in the cupboard, is gone from the room at start.
#include <string>

#include "engine/core/objects/component.hpp"

class ThingScript;

class ItemScript : public Component {
public:
    std::string name;                 // the item name, shared with the belly child and the places
    int dependsOnState = -1;          // -1: always edible; else only in this state of its thing
    float scale = 1;                  // factor of the x-scale it grows to before the lick
    float yOffset = 0;                // where the tongue aims, above the object's pivot
    std::string unlocksPurrapedia;    // the article eating it unlocks, or empty
    Ref<ThingScript> thing;
    bool beingConsumed = false;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // Eat this object now.
    void ConsumeMe();
};
