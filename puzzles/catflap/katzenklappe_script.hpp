#pragma once
// The cat flap in the hall, up close. A tap on the flap sends the cat through it.
// While the stairs behind it are missing, the cat crawls in and comes back out
// flattened, with a poof. The stair-shaped lump "mnbite" set into the frame beside
// the flap unlocks the stairs: the neon over them flickers on, drawing its line in
// steps over two and a half seconds, and from then on the cat climbs up, after which
// the computer's view opens on the second close-up layer.
#include <string>
#include <vector>

#include "engine/core/objects/component.hpp"

class Nurse;
class ThingScript;
class SpriteRenderer;
class Animation;
class AudioSource;
class AudioClip;

class KatzenklappeScript : public Component {
public:
    // The crawling cat's clips. Each is played as its ".2" variant; the flap counts as
    // busy while either name plays.
    static inline const std::string kFail = "katzenklappe_fail";
    static inline const std::string kClimb = "katzenklappe_hoch";
    static constexpr int kNeonFrames = 150;  // from the unlock to the full neon

    Ref<Nurse> nurse;
    Ref<ThingScript> unlit;
    Ref<SpriteRenderer> neon, neonE;
    float neonF = 0;
    std::vector<Ref<GameObject>> linePhases;
    std::vector<Ref<GameObject>> poofs;
    Ref<ThingScript> klappe;
    Ref<Animation> krabbelKatze;
    Ref<GameObject> flatKatze;
    Ref<GameObject> einsetzDingLeer, einsetzDingVoll;
    Ref<ThingScript> toComputerThing;
    bool doesBlorpSuck = true;
    Ref<AudioSource> audioSource;
    AudioClip* stepsAudioWin = nullptr;
    AudioClip* stepsAudioLose = nullptr;
    Ref<AudioSource> neonStruggleAudio;
    Ref<AudioSource> neonAudio;
    bool climbing = false;  // the cat on its way is going up the stairs, not crawling in
    int cameBackFlat = 0;   // times the cat came back out of the flap, flattened, in this opening

    void fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    // The cat is on its way through the flap (either clip, either name).
    bool Crawling() const;
    // The line stage on show now, or -1 when none is (the neon is full, or off).
    int ShownStage() const;

private:
    void TapFlap();
    void CatComesBack();
    void Neon();
    void FlickerTheE();
};
