#pragma once
// The room's mobile turns as its close-up left it: the things hanging on it (the
// paper tags, or the foods once they hang) turn about their strings by the angle
// the close-up's mobile was turned to, and once all four foods hang they keep
// turning by themselves, as they do up close. The close-up starts again from the
// room's angle, so the two never jump.
#include <vector>

#include "engine/core/objects/component.hpp"

class RoomMobileTurn : public Component {
public:
    std::vector<Ref<GameObject>> hanging;  // the things that turn on their strings

    void fields(FieldVisitor& f) override { f("hanging", hanging); }
    void LateUpdate() override;
};
