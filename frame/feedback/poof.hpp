#pragma once
// A cloud of puffs where something shows up or vanishes: each puff drifts,
// swells, turns and fades; the poof removes itself after 1000 frames.
#include <vector>

#include "engine/core/objects/component.hpp"

class SpriteRenderer;
class AudioClip;

class Poof : public Component {
public:
    std::vector<Ref<SpriteRenderer>> clouds;
    std::vector<float> rotate;
    std::vector<Vector2> positionTarget;
    std::vector<float> speed;
    int lifeTime = 0;
    std::vector<AudioClip*> poofSounds;
    bool lightSound = false;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Update() override;
};
