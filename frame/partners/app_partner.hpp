#pragma once
// The phone's app buttons and app icons, as the hit test sees them.
#include "engine/core/objects/component.hpp"

class AppButtonPartner : public Component {
public:
    virtual void TouchMe() = 0;
};

class AppIconPartner : public Component {
public:
    virtual void TouchMe() = 0;
};
