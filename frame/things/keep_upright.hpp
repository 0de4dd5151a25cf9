#pragma once
// Keeps its object upright on the screen however its parent turns: a label on a turning
// part (the number on a triangle of the TV's ball game) stays readable.
#include "engine/core/objects/component.hpp"

class KeepUpright : public Component {
public:
    void OnEnable() override { Straighten(); }
    void LateUpdate() override { Straighten(); }
    void Straighten();
};
