#pragma once
// A touchable thing: an object in the room, in a close-up or in the interface
// that the frame controller hands touches to. It keeps a small state, up to four
// lists of chat messages shown one after another on taps, an optional close-up
// it opens, a story phase its release starts, haptics, sounds and a tap clip.
#include <string>
#include <vector>

#include "engine/core/objects/component.hpp"

class Nurse;
class SpriteRenderer;
class BoxCollider2D;
class PolygonCollider2D;
class AudioSource;
class AudioClip;
class CatPartner;

class ThingScript : public Component {
public:
    Ref<Nurse> nurse;
    Ref<GameObject> linksTo;   // the close-up template a tap opens
    std::string linksToAsName;       // or its template's name under "Details/"
    bool hapticStart = false;
    bool hapticEnd = false;
    std::string triggersPhase;
    std::vector<Ref<SpriteRenderer>> spriteRenderers;
    int ownLayer = 0;                // −1: a thing of the interface
    int state = 0;
    int lastCloneState = 0;
    Ref<ThingScript> dependsOnState;
    bool affectsIsTouchable = true;
    bool isTouchable = true;
    bool playAnimationOnTap = false;
    bool gotMessage = false;
    int atMessage = 0;
    std::vector<std::string> messages0, messages1, messages2, messages3;
    std::vector<std::vector<std::string>*> messages;
    Ref<BoxCollider2D> collider;
    Ref<PolygonCollider2D> pCollider;
    std::string touchPhase;          // "began", "moved", "ended" or empty
    bool isInFrontOfCat = false;
    Ref<GameObject> cloneInFrontOfCat;
    Ref<AudioSource> audioSource;
    AudioClip* pushSound = nullptr;
    AudioClip* releaseSound = nullptr;
    AudioClip* releaseSoundPhase1 = nullptr;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    void ForcedStart();
    void SetState(int newState);
    void TouchMe();
    void ReleaseMe();
    void ChangeAlpha(float alpha);

private:
    void ShowNextMessage(std::vector<std::string>& list);
    void CarryMessageProgressToTemplate();
    void FollowWithFrontOfCatCopy();
};
