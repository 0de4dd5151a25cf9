#pragma once
// One word of the title song's lyrics: hidden until its second of the song,
// then it pops in, settles at its resting angle and place, and fades out.
#include "engine/core/math/vector.hpp"
#include "engine/core/objects/component.hpp"

class SpriteRenderer;

class KaraokeBit : public Component {
public:
    float startAt = 1;  // second of the song at which the word pops in
    float time = 0;
    float rotation = 0;
    Vector3 origPos;
    Ref<SpriteRenderer> sr;

    void fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;
};
