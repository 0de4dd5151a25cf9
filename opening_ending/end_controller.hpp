#pragma once
// The finale: the hammer that came by post smashes the end mirror in a few blows,
// the screen flashes white, and the cat comes up large between its living and its
// dead side. Stroking the cat pushes its mask to one side; held there, an iris
// closes the picture, the side the mask is on decides the cat's fate, and the end
// porch opens. The phases only advance: 0 waiting for the hammer, 1 swinging,
// 2 deciding, 3 decided (the object is inactive from then on).
#include <string>
#include <vector>

#include "engine/core/math/math.hpp"
#include "engine/core/objects/component.hpp"
#include "frame/partners/story_partner.hpp"

class Animation;
class AudioClip;
class AudioSource;
class CatPartner;
class AnimationClip;
class HintPartner;
class SpriteMask;
class SpriteRenderer;
class TextView;
class ThingScript;
struct Sprite;

class EndController : public Component {
public:
    // −1 before the ending; the things stop fading themselves from 0 on.
    static inline int& phase = EndPhase::phase;

    // ---- set in the scene
    std::vector<Ref<SpriteMask>> masks;
    Ref<GameObject> endMirror;
    Ref<ThingScript> hammer;
    Ref<Transform> hammerS;
    Ref<SpriteRenderer> crack;
    std::vector<Sprite*> crackSprite;
    std::vector<AudioClip*> crackSound;
    Ref<GameObject> spiegelLinien;
    Ref<SpriteRenderer> moveTutorial;
    Ref<SpriteRenderer> whiteOut;
    Ref<GameObject> darkness;
    std::vector<Ref<Transform>> aliveFog, deadFog;
    Ref<SpriteRenderer> aliveText;
    std::vector<Ref<SpriteRenderer>> deadText;
    Ref<SpriteRenderer> aliveBg, deadBg;
    Ref<Transform> pimzelIsAlive, pimzelIsDead;
    std::vector<Ref<SpriteRenderer>> iPadFrame;
    std::vector<Ref<GameObject>> iPadFrameCopies;
    Ref<AudioSource> finalSong;
    Ref<Transform> closingMask;
    Ref<SpriteRenderer> closingMembrane;
    Ref<ThingScript> toEndThing;
    Ref<GameObject> catMaskAlive, catMaskDead;
    std::vector<Ref<SpriteRenderer>> topEndLines;
    Ref<TextView> endText;
    Ref<HintPartner> hintSystem;
    // The camera's shakes, one a blow: "cam_shake_1", "cam_shake_2", ...
    std::vector<AnimationClip*> camShakes;

    // ---- state
    Ref<CatPartner> cat;
    // The cat's alive/dead mask, taken from the cat at creation: its local x decides.
    Ref<Transform> catMask;
    float swingF = 0;
    bool readyToCrack = false;
    int atCrack = 0;
    std::vector<float> fogRot, fogScale;
    Ref<Animation> camAnim;
    Ref<AudioSource> audioSource;
    // The tilt of the last frame, for the swing of a device that reports only its
    // accelerometer (and for input scripts, which tilt).
    Vector3 lastTilt{0, 0, -1};
    // The mask's place last kept in the data folder, for a game closed during the decision.
    float keptMask = 0;
    float keptIris = 1;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Update() override;
    void OnEnable() override;

    // The mask's position at the moment of the decision (for --print-state and the tests).
    static inline float maskAtDecision = 0;

    // The closing pressure for a mask at local x m: positive while it stands more than
    // two units from the middle, 1 from 5.33 units on.
    static float ClosingPressure(float m);
    // The swing input of this frame in pixels of finger movement.
    float SwingInput();
    // A game closed during the decision opens there again: the mirror already smashed,
    // the hammer at rest, the cat centred and grown, its mask at local x maskX and the
    // iris at scale iris, without the flash.
    void SkipToTheDecision(float maskX = 0, float iris = 1);
    // A phone may end a paused game without a word: the decision is kept as it stands.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    // The iris stands just in front of the camera: 0.75 units before it on phones, 1 on
    // tablets. The final mirror places it so, and the end porch again when it was opened
    // without the final mirror (a game closed in the end porch).
    static void PlaceIris(Transform* iris);

private:
    void WaitForTheHammer();
    void Swing();
    void Strike();
    void BreakTheMirror(bool flash);
    void Decide();
    void KeepTheDecision();
    void SetIris(float s);
};

// On the ending's root, which is always active: a game started straight in one of the
// ending's story phases (--phase end_intro, to look at the ending) has had its hammer
// delivered, so the room restore shows the end mirror. In a normal game the computer's
// order sets the flag, and a restart forgets it, so the ending is ordered again there.
class EndStartSwitch : public Component {
public:
    void Awake() override;
    // True for the story phases that belong to the final mirror.
    static bool IsMirrorPhase(const std::string& storyPhase);
};
