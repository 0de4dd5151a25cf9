#pragma once
// The temperatron's needle: it points at the temperature and trembles, the more the
// warmer the fridge is. Its label thing says hot or cold.
#include "engine/core/objects/component.hpp"

class ThingScript;

class FridgeNeedle : public Component {
public:
    Ref<ThingScript> tempThing;  // state 1 hot, 2 cold, 0 in between

    void fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    // The needle's z angle at temperature c in frame t.
    static float AngleAt(float c, int t);
};
