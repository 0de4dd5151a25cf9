#pragma once
// One word of the title song's lyrics: hidden until its second of the song,
// then it pops in, settles at its resting angle and place, and fades out. The
// word is a sprite, or a text view when the word is set in the game's font.
#include "engine/core/math/vector.hpp"
#include "engine/core/objects/component.hpp"

class SpriteRenderer;
class TextView;

class KaraokeBit : public Component {
public:
    float startAt = 1;  // second of the song at which the word pops in
    float time = 0;
    float rotation = 0;
    Vector3 origPos;
    Ref<SpriteRenderer> sr;
    Ref<TextView> text;  // the word's text when it has no sprite

    void fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    // The song began again at `songTime` seconds: hidden until its second comes round.
    void SingAgain(float songTime);
};
