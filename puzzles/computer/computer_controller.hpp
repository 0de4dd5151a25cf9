#pragma once
// The computer in the loft up close. It opens with a password nobody can type:
// every key has to go down at the same moment, with several fingers (on a desktop
// the held space key stands in for the second finger). Keys pressed one after
// another give "bad" asterisks and an error sign. Once in, the computer boots, three
// adverts pop up over a shop page, and the player drags the pointer onto each close
// button, then onto the order button: that buys the hammer that starts the ending.
// On the second close-up layer (reached through the cat flap) the cat peeks at the
// screen from below, turning its head like the real cat does.
#include <vector>

#include "engine/core/objects/component.hpp"

class SpriteRenderer;
class ThingScript;
class AudioSource;
class AudioClip;
class Nurse;
struct Sprite;

class ComputerController : public Component {
public:
    // An advert closes when the pointer's tip comes down this near its close button (world
    // units): a circle a finger wide on every device.
    static constexpr float closeReach = 0.55f;

    Ref<GameObject> rotateGroup;
    Ref<SpriteRenderer> glow;
    Ref<GameObject> catHead;
    Ref<GameObject> originalCatHead;
    Ref<GameObject> catPaw;
    Ref<GameObject> brain;
    Ref<ThingScript> cursor;
    Ref<GameObject> mouse, mouseCable, mousePaw;
    Vector2 mouseStart, mouseCableStart, mousePawStart;
    float mouseCableScale = 1;
    std::vector<Ref<ThingScript>> button;
    std::vector<Vector2> buttonPos;
    std::vector<bool> buttonPressed;
    Ref<AudioSource> audioSource;
    AudioClip* btnSoundOn = nullptr;
    AudioClip* btnSoundOff = nullptr;
    int atScreenPhase = 0;   // 0 password, 1 popups, 2 shop, 3 ordered
    int atAsterisk = 0;
    int passwordTimer = 0;
    int phaseTimer = 0;
    bool isPasswordAtOnce = true;
    Ref<GameObject> passwordError;
    Ref<GameObject> passwordField;
    Ref<SpriteRenderer> passwordSprite;
    Sprite* spriteTextCursor = nullptr;
    Sprite* spriteAsterisk1 = nullptr;
    Sprite* spriteAsterisk2bad = nullptr;
    Sprite* spriteAsterisk3bad = nullptr;
    Sprite* spriteAsterisk4bad = nullptr;
    Sprite* spriteAsterisk2good = nullptr;
    Sprite* spriteAsterisk3good = nullptr;
    Sprite* spriteAsterisk4good = nullptr;
    std::vector<Ref<GameObject>> popups;
    Ref<GameObject> amazon;
    Ref<GameObject> amazonWhite;
    Ref<GameObject> amazonLoading;
    Ref<GameObject> amazonThanks;
    Ref<GameObject> amazonBtnFrom, amazonBtnTo;
    float appearF = 0;
    Ref<Nurse> nurse;
    bool wasDarknessActive = false;
    Ref<GameObject> spaceKeyNote;  // the note about the space key, shown where there is no touch

    void fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // The key nearest to the screen point `pos` that is held (searchPressed) or free, or -1.
    int SearchClosestBtn(Vector2 pos, bool searchPressed);
    // One more asterisk for the attempt running now.
    void AddPasswordDigit();

private:
    bool Shows(const Sprite* s) const;
    bool ShowsBad() const;
    void Looks(int t);
    void PeekingCat();
    void PointerAndMouse();
    void Keys();
    void PressAt(Vector2 screenPos, bool haptic);
    void ReleaseAt(Vector2 screenPos);
    void PasswordCheck();
    void ScreenPhase(int t);
    bool PointerBegan() const;
    Vector2 PointerWorld() const;

    bool started_ = false;
    std::vector<int> fingersDown_;  // the fingers down last frame: a finger that leads anew is no new press
};
