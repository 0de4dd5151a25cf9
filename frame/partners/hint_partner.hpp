#pragma once
// The hint button's component, as the frame sees it.
#include "engine/core/objects/component.hpp"

class HintPartner : public Component {
public:
    virtual void Press() = 0;
    virtual void UpdateButton(bool animated) = 0;
};
