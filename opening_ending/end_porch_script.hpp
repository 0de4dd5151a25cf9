#pragma once
// The game's last view: the box in front of the house once the iris over the
// mirror has opened again. Three taps on the wiggling box let the cat out, alive
// or dead as the player decided, the lids fall open to the final song, and the
// cat's paws on the rim follow the stroke. The story then asks for the farewell
// photo (handed to the share sheet) and finally for the iris to close over the
// end text.
#include <vector>

#include "engine/core/math/vector.hpp"
#include "engine/core/objects/component.hpp"
#include "frame/partners/end_porch_partner.hpp"

class Animation;
class AudioClip;
class AudioSource;
class AufklappScript;
class CanvasGroup;
class CatPartner;
class Nurse;
class SpriteRenderer;
class ThingScript;
struct Image;

class EndPorchScript : public Component, public EndPorchPartner {
public:
    // ---- set in the scene
    Ref<Transform> box;
    Ref<Animation> boxAnim;
    int countDown = 3;
    std::vector<Ref<AufklappScript>> deckel;
    std::vector<Ref<Transform>> pfote;
    Ref<GameObject> poof;
    AudioClip* atmoSound = nullptr;
    AudioClip* finalSong = nullptr;
    float detailSpeed = 0.5f;
    std::vector<Ref<SpriteRenderer>> ausblendeGelump;
    Ref<SpriteRenderer> flash;
    // The porch's back, drawn behind the cat: unmasked once the view stands, so the
    // view's circle never cuts it (the iris covers its opening).
    std::vector<Ref<SpriteRenderer>> behindCat;
    // The box's closed top goes and its open inside comes when the lids open.
    Ref<GameObject> closedTop, openInside;

    // ---- found at creation
    Ref<ThingScript> boxThing;
    Ref<Transform> endMask;
    Ref<SpriteRenderer> endMembrane;
    Ref<CanvasGroup> endTextCanvasGroup;
    std::vector<Ref<SpriteRenderer>> topEndLines;
    Ref<Nurse> nurse;
    Ref<AudioSource> nurseAudioSource;
    Ref<CatPartner> cat;
    std::vector<float> pfoteX;

    // ---- state
    int detailTime = 0;
    int closingTime = 0;
    bool catIsOut = false;
    int photosTaken = 0;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowCat();
    void OpenBox();
    void ChangeSound();
    void TakePhoto() override;
    void FinalClose() override;

    // Frames before the box listens and the iris opens.
    float WaitFrames() const;
    // The sprite a paw wears for the decision.
    static const char* PawSpriteName(bool alive) { return alive ? "cat_parts_normal_2" : "cat_parts_normal_0"; }

private:
    void DressPaws();
    void FollowStroke();
    void SetTabletFrameOrder(int order);
    void FinishPhoto(const Image& frame);

    bool photoRunning_ = false;
    bool tabletFrameWasActive_ = false;
    Ref<CanvasGroup> phoneFade_;
    Ref<GameObject> hiddenPhoneGroup_;
};
