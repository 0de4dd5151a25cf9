#pragma once
// The apple in the fridge up close (second layer). What it shows is decided when it
// opens: the apple in its ice, with live flies buzzing round it, with dead flies
// (only then can the cat eat it), or nothing once it is eaten.
#include "engine/core/objects/component.hpp"

class ThingScript;
class AudioSource;

class FridgeApple : public Component {
public:
    enum State { InIce = 0, LiveFlies = 1, DeadFlies = 2, Eaten = 3 };

    Ref<ThingScript> apple;
    Ref<GameObject> iceBlock;
    Ref<GameObject> deadFlies;
    Ref<GameObject> liveFlies;
    Ref<AudioSource> flySource;

    void fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;
};
