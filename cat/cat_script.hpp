#pragma once
// The one cat of the game: two complete bodies, a living one and a dead one,
// drawn at the same place and cut apart by a moving sprite mask. Stroking bends
// it, makes it purr and send out hearts and drags the boundary between the
// bodies; a tap makes it meow with both voices. It is also the inventory: it
// swallows takeable things and lays them out on its tongue after a long stroke.
//
// The behaviour is split by idea:
//   cat_script.cpp  creation, the per-frame pose, stroking, meowing, placement
//   cat_eating.cpp  swallowing, the belly, the inventory on the tongue
//   cat_looks.cpp   colour sets, foreign cat parts in close-ups, the dark tint
#include <string>
#include <vector>

#include "engine/core/math/vector.hpp"
#include "frame/partners/cat_partner.hpp"
#include "frame/partners/cat_placement_partner.hpp"

class Animation;
class AudioClip;
class AudioSource;
class SpriteMask;
class SpriteRenderer;
class Nurse;
class FogPartner;

class CatScript : public CatPartner, public CatPlacementPartner {
public:
    // ---- statics
    static inline std::string inventoryOutside;  // the item whose copy lies outside the cat
    static inline Ref<SpriteRenderer> inventoryArrowSR;
    static void ResetStatics();

    // ---- body parts, set in the scene
    Ref<Transform> liveBody, liveHead, liveTail, liveEyeR, liveEyeL, liveBrowR, liveBrowL, liveMouth, liveNose,
        liveHairR, liveHairL, liveEarR, liveEarL, liveLegL, liveLegR, liveFootL, liveFootR;
    Ref<Transform> deadBody, deadHead, deadEyeR, deadEyeL, deadBrowR, deadBrowL, deadMouth, deadNose, deadEarR,
        deadEarL, deadLegR, deadLegL, deadFootR, deadFootL;
    std::vector<Ref<Transform>> deadTail;    // segments from the root outwards

    // Each right image copies its left partner every frame.
    Ref<Transform> leftHairImg, rightHairImg, leftEarImg, rightEarImg, leftEyeImg, rightEyeImg, leftBrowImg,
        rightBrowImg, XleftEarImg, XrightEarImg, XleftEyeImg, XrightEyeImg, XleftBrowImg, XrightBrowImg;

    // ---- start positions, recorded at creation
    Vector2 liveHeadStart, liveEyeLStart, liveEyeRStart, liveBrowLStart, liveBrowRStart, liveMouthStart, liveNoseStart;
    Vector2 deadHeadStart, deadEyeLStart, deadEyeRStart, deadBrowLStart, deadBrowRStart, deadMouthStart, deadNoseStart;

    // ---- stroke
    bool isTouching = false;
    Ref<Transform> strokePos, strokePosClamped;
    float maskXAtstrokeStart = 0;
    int strokeTimer = 0;                     // moving frames of this stroke
    int strokePause = 0;                     // resting frames in a row

    // ---- mood and motion
    float headRotPlusTarget = 0;
    float headBounceTarget = 0, hairBounceTarget = 0;
    int blinkingTimer = 0;
    float purrFactor = 0;
    float hotnessF = 0, coldnessF = 0;
    float openMouthF = 0;

    // ---- sound
    Ref<AudioSource> meowAudioSource, deadAudioSource, purrAudioSource, audioSource;
    std::vector<AudioClip*> meowSound, deadSound;  // pair i: one meow alive and dead
    int lastMeow = 0;
    AudioClip* purrSound = nullptr;
    AudioClip* showSound = nullptr;

    // ---- speech bubble and how-to hint
    Ref<Transform> speechBubble, speechBubbleRig;
    Ref<SpriteRenderer> speechBubbleRenderer;
    bool speechBubbleShown = false;
    Ref<Transform> howToHint, activeHint;

    // ---- other references
    std::vector<Ref<GameObject>> hearts;
    Ref<SpriteMask> mask;
    Ref<GameObject> catBtn;
    Ref<GameObject> headPhones;
    Ref<Animation> animation;
    Ref<Nurse> nurse;

    // ---- placement
    float hidingF = 0;
    bool isHiding = false;
    Vector2 showPos, hidePos;
    bool isCentering = false;
    float centerF = 0;
    float startScale = 1;
    float inMirrorF = 0;
    bool endMode = false;

    // ---- eating and inventory (cat_eating.cpp)
    Ref<Transform> tongue;
    Ref<Transform> tongueImgTr;              // "tongueImg" in the scene
    Ref<Transform> itemKeeper;
    int itemCount = 0;
    Ref<Transform> tongue123, tongue45, tongue6;
    Ref<Transform> inventory123, inventory45, inventory6;
    Ref<Transform> inventoryTongue;
    Ref<Transform> inventoryArrow;
    bool showingInventory = false;
    int waitTwoFuckingFramesBeforeSwallowing = 0;  // 0 idle, 1 requested, 2 due this frame
    Ref<SpriteRenderer> itemDarken;
    float tongueDeadF = 0;
    float inventoryTongueStartY = 0;
    AudioClip* toungeOutSound = nullptr;
    AudioClip* swallowSound = nullptr;
    Ref<Transform> theFood;
    float theFoodStartScale = 1, theFoodEndScale = 1, theFoodGrowF = 0, theFoodYOffset = 0;

    // ---- looks (cat_looks.cpp)
    bool isDark = false;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- the cat's own operations (cat_script.cpp)
    void TouchMe() override;
    void Toggle() override;
    void Show() override;
    void Hide(bool fast = false) override;
    void Center(bool fast = false) override;
    void ResetPosition(bool fast) override;
    void ResetPosition() override { ResetPosition(false); }
    void Grow() override;
    void PutInMirror() override;
    Transform* maskTransform() const override;
    float strokeX() const override;
    void SetEndMode(bool on) override { endMode = on; }
    GameObject* liveHeadObject() const override;
    void ResetBtn() override;
    void HideBtn() override;
    void Meow(bool isHowTo) override;
    void ShowHint(bool isHowTo);
    void HideHint();
    void MakeHeart();
    float maskX() const;                     // the mask's local x: more alive when positive

    // ---- eating and inventory (cat_eating.cpp)
    void Swallow(Transform* food, float scale, float yOffset);
    void SwallowNow();
    void PrepareFoodForLicking();
    void LickBack();
    void ShowInventory();
    void HideInventory();
    void CalcTongueDeadF(bool quick);
    void uselessFirstEatMessage();
    void uselessFirstInventoryMessage();
    Transform* tongueImg() const override { return tongueImgTr; }
    std::vector<std::string> heldItemNames() const override;

    // ---- looks (cat_looks.cpp)
    void ChangeColor(const std::string& colorName) override;
    void ColorForeignParts() override;
    void Darken(bool dark);

private:
    // The per-frame steps of cat_script.cpp, in their order.
    void FollowLayout();
    void Pose(float X, float Y, float S, float t);
    void MoveMask(float X, float t);
    void MovePlacement();
    int layoutSeen_ = -1;    // the frame controller's layout the resting place belongs to
    Vector3 placedAt_;       // where the cat stood after the last frame

    // The eating Part's authored fields, listed by cat_eating.cpp.
    void fieldsEating(FieldVisitor& f);
    // Creation steps of the eating Part (inventory tongue start, belly order, arrow).
    void AwakeEating();
    // Per-frame steps 16 to 21, after the placement motion.
    void UpdateEating();
};
