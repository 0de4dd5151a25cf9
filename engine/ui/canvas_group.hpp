#pragma once
// The opacity of a whole branch of the scene: every sprite, line and text under a
// canvas group (its own object included) has its alpha multiplied by the group's,
// and nested groups multiply with each other. Fading an app's text layer or the
// name field is one number this way.
#include "engine/core/objects/component.hpp"

class CanvasGroup : public Component {
public:
    CanvasGroup();
    ~CanvasGroup() override;

    float alpha = 1;
    // A group that ignores the groups above it starts the product afresh.
    bool ignoreParentGroups = false;

    void fields(FieldVisitor& f) override;

    // The product of the alphas of the active, enabled groups on `object` and above
    // it. 1 at once while no group exists, so drawing pays nothing for them.
    static float AlphaOf(const GameObject* object);
};
