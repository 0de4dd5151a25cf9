#pragma once
// The phone's app buttons and app icons. The hit test finds both on the object
// a touch landed on; every app button also registers itself as a partner, so
// the progress can have each of them recheck the accessories chooser.
#include "engine/core/objects/component.hpp"

class AppButtonPartner : public Component {
public:
    virtual void TouchMe() = 0;
    // AppButton.CheckAccessoireChooserSizeAndActiveness(), after the accessories changed.
    virtual void CheckAccessoireChooserSizeAndActiveness() = 0;
};

class AppIconPartner : public Component {
public:
    virtual void TouchMe() = 0;
};
