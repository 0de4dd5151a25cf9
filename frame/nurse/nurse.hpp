#pragma once
// The frame controller of the game scene. Once per frame it reads the touch and
// publishes it as shared state, decides what a new touch landed on and hands it
// over, turns the room from wall to wall, shows the interface buttons and the
// rotate arrows, animates the close-up masks, spawns poofs and takes
// screenshots. It lays the interface out for the device class at start. It is
// the partner through which the other families read the frame (FramePartner).
#include <string>
#include <vector>

#include "engine/core/objects/component.hpp"
#include "frame/partners/frame_partner.hpp"

class ThingScript;
class SpriteRenderer;
struct Sprite;
class AudioSource;
class Collider2D;
class CatPartner;
class PhonePartner;
class HintPartner;
class EarlyStartPartner;
class RoomObjectController;
class DetailInfo;

class Nurse : public Component, public FramePartner {
public:
    // ---- shared touch state
    static inline std::string touchPhase;  // "began", "moved", "ended", "none"
    static inline Vector2 touchPos, touchPosOld, touchStart;
    static inline Vector3 touchPosRelative;
    static inline bool beingTap = false;
    static inline bool touchingEmpty = false;
    static inline Ref<ThingScript> beganTouchOnThingScript;
    static inline int time = 0;
    static inline const Vector3 f{0, 0, 1};

    // ---- device factors
    static inline float screenF = 0;
    static inline float perspectiveF = 0;
    static inline Vector2 screenSize;
    static inline int iPadOne = 0, iPhoneXOne = 0, smallSizeOne = 0;
    static inline bool catAlwaysThere = false;
    static inline bool isAndroid = false;

    // ---- detail and lock state
    static inline int detailLayer = 0;
    static inline bool isAnimatingMask = false;
    static inline bool actionsLocked = false;
    static inline Ref<GameObject> sameFuckingCatHeadButStatic;
    static inline Ref<AudioSource> audioSource;
    static inline Vector3 poofHere;
    static inline float poofScale = 1;
    static inline bool& testingEnd = FrameSwitches::testingEnd;
    static inline bool& testingEnglish = FrameSwitches::testingEnglish;

    // ---- set in the scene
    Ref<GameObject> room;
    Ref<GameObject> detailGroup;
    Ref<GameObject> detail2Group;
    Ref<GameObject> darknessMain;
    std::vector<Ref<SpriteRenderer>> darknessObjects;
    Ref<GameObject> lePoof;
    Ref<GameObject> catHead;
    Ref<GameObject> iPadFrame;
    Sprite* backBtnSpriteNormal = nullptr;
    Sprite* backBtnSpriteU = nullptr;
    // The ink arrows for light views (backBtnWhite false); without them the white ones.
    Sprite* backBtnSpriteDark = nullptr;
    Sprite* backBtnSpriteUDark = nullptr;
    Ref<GameObject> uiLeftRotate;
    Ref<GameObject> uiRightRotate;
    Ref<GameObject> tutorial;
    Ref<ThingScript> startStart;
    Ref<ThingScript> startTV;
    Ref<EarlyStartPartner> startFIngVasenController;
    Ref<EarlyStartPartner> startFIngSchrankTopController;
    Ref<EarlyStartPartner> startFIngSpiegelScript;

    // ---- found at start
    Ref<GameObject> backBtn;
    Ref<GameObject> catBtn;
    Ref<GameObject> phoneBtn;
    Ref<GameObject> hintBtn;
    Ref<SpriteRenderer> backBtnSr;
    Ref<SpriteRenderer> hintBtnSr;
    Ref<RoomObjectController> roomObjectController;
    Ref<GameObject> detailGroupMask;
    Ref<GameObject> detail2GroupMask;
    std::vector<Ref<ThingScript>> thingScripts;
    Ref<ThingScript> startFromThingPress;

    // ---- working state
    float roomStart = 0;
    int roomAt = 0;
    bool turningRoom = false;
    bool canStillTurn = false;
    Vector2 touchDelta;
    Vector3 btnScale{1, 1, 1};
    bool hidingIPadFrame = false;
    int screenshotCount = 0;

    // ---- detail views
    float detailGroupMaskF = 0, detail2GroupMaskF = 0;
    float detailStep = 0, detail2Step = 0;
    Vector2 detailGroupTouchStart, detail2GroupTouchStart;
    Ref<GameObject> activeDetail;
    Ref<GameObject> activeDetail2;
    float detailGroupMaskMaxScale = 3.5f;

    // The cat, the phone and the hint system, asked each time (see engine/core/partners.hpp).
    static CatPartner* catScript();
    static PhonePartner* phoneScript();
    static HintPartner* hintBtnScript();

    void fields(FieldVisitor& f) override;
    void Awake() override;   // registers the frame partner
    void Start() override;   // lays out the room once the saved progress is read
    void Update() override;

    // The size-dependent part of the start-up: device class, camera, buttons, arrows,
    // cat, phone and tablet frame for Device::screenWidth/screenHeight. Start runs it;
    // FollowScreenSize runs it again when the window, viewport or orientation changes.
    void LayOutForScreen();
    // Called first in each Update: lays out again when the drawable size differs from
    // the one the layout was made for.
    void FollowScreenSize();
    // How many times the layout has been made since the game started; a component
    // that keeps a position the layout placed (the cat's or phone's resting place)
    // can compare it to notice a new layout.
    static inline int layoutCount = 0;

    void HideCatBtn();
    void ShowCatBtn();
    static float Rubber(float value, float amplitude);
    void TestSomething() {}

    // Close-ups.
    void ShowDetail(ThingScript* thisScript, int toLayer);
    void ShowDetail(ThingScript* thisScript, int toLayer, bool quick);
    void HideDetail();
    static int ViewLayerOf(GameObject* o);  // 0 room, 1 or 2 the close-up layer it is drawn in

    // Feedback.
    static void Poof(Vector3 position);
    static void Poof(Vector3 position, float scale);
    static void Poof(const std::string& s);
    static void Vibrate(const std::string& s);
    static void Vibrate() { Vibrate("medium"); }
    static void MakeSound(const std::string& name);
    // The vibrator pulse (Android) for a haptic name.
    static int PulseMilliseconds(const std::string& name);

    // FramePartner: the shared state above, for those who must not depend on the frame.
    int FrameCounter() const override { return time; }
    float IPadOne() const override { return float(iPadOne); }
    void PoofAt(Vector3 position, float scale) override { Poof(position, scale); }
    std::string TouchPhase() const override { return touchPhase; }
    Vector2 TouchPos() const override { return touchPos; }
    Vector3 ScreenToWorldPoint(Vector3 screenAndDepth) const override;

    // The device class from the screen: sets iPadOne, iPhoneXOne, smallSizeOne, catAlwaysThere.
    static void ClassifyDevice(float width, float height, const std::string& model, float dpi, bool android);

private:
    void ReadTouchPosition();
    void ReadTouchPhase();
    void HitTest();
    void ShowRotateArrowsOnEmptyEdges();
    void EndTouch();
    void TurnRoom();
    void SettleRoom();
    void LookOfThingsOnWalls();
    void HandOverToThing();
    void LetGoOfThingOffTop();
    void AnimateMask(int layer);
    void UpdateTutorial();
    void ShowPendingPoof();
    void TakeScreenshotOnKey();
    bool OnVisiblePlane(GameObject* o) const;
    void PrepareCopy(GameObject* copy);
    void ApplyButtonRules(GameObject* tmpl, int toLayer);
    DetailInfo* InfoOf(GameObject* o) const;
    // The hint button's own place (x of the phone button group, y of the back button).
    Vector3 HintBtnHome() const;
    // After a view closed: the hint button where the view left open wants it (parked for a
    // portrait view on a phone), else back at its own place and angle.
    void PlaceHintBtnAfterClosing();

    bool openedView_ = false;  // the last ShowDetail copied a template into its layer
    bool touchBeganLocked_ = false;  // the current touch began while actions were locked

    // What the layout was made for, and the authored places it starts from each time.
    void PlaceOpenViewsForScreen();
    // The back button's look for the topmost view: its drawn arrow for a light or a dark
    // view, the same on every device; turned into the U arrow where a phone shows the
    // view upright.
    void SetBackBtnLook(const DetailInfo* view, bool portraitOnPhone);
    bool laidOut_ = false;
    int laidOutWidth_ = 0, laidOutHeight_ = 0;
    int laidOutIPadOne_ = 0;
    bool laidOutCatAlwaysThere_ = false;
    Vector3 roomAuthoredPos_, roomShiftForCat_;
};
