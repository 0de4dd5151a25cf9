#pragma once
// One fly round the apple. A live one beats its wings, wobbles and loops along its
// flight clip, faster in the warm; a dead one lies still and now and then twitches.
#include <vector>

#include "engine/core/objects/component.hpp"

class Animation;

class FridgeFly : public Component {
public:
    float speed = 0.5f;
    std::vector<Ref<GameObject>> wing;  // the fly's first two children
    Ref<Animation> anim;
    bool dead = false;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void LateUpdate() override;

    static constexpr int kTwitchChance = 10;  // in 1000, each frame
};
