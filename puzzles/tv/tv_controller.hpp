#pragma once
// The TV close-up: a console with ten push buttons under a screen. The saved
// channel walks the TV through its story once: noise with a two-digit channel
// entry, the ball game among turnable triangles, the question with the slits,
// and, once the app lost focus on the question, the broken screen with its smoke
// and the cake. The bonus mode (digits "48", or buttons 4 then 8 when broken)
// turns the buttons into singing mouths until the view closes.
#include <string>
#include <vector>

#include "engine/core/objects/component.hpp"

class ThingScript;
class SpriteRenderer;
class Rigidbody2D;
class ItemScript;
class Animation;
class AudioSource;
class AudioClip;
struct Sprite;

class TvController : public Component {
public:
    std::vector<Ref<ThingScript>> buttons;
    std::vector<Sprite*> btnSprite;
    std::vector<Vector2> btnPressedPos;
    Ref<ThingScript> screenBg;
    Ref<GameObject> noiseGroup;
    std::vector<Ref<GameObject>> waves;
    Ref<SpriteRenderer> digit1, digit2;
    Sprite* dashSprite1 = nullptr;
    Sprite* dashSprite2 = nullptr;
    Ref<GameObject> error;
    Ref<Rigidbody2D> ball;
    Ref<GameObject> activeBall;
    Ref<GameObject> ballGroup;
    std::vector<Ref<GameObject>> triangles;
    std::vector<float> triangleAngles;
    Ref<GameObject> ballGoal;
    Ref<GameObject> questionGroup;
    Ref<Rigidbody2D> qBall;
    Sprite* phoneSprite = nullptr;
    Ref<GameObject> qLine;
    Ref<SpriteRenderer> deviceSpriteRenderer;
    std::vector<Ref<SpriteRenderer>> questionSpalte;
    Ref<GameObject> brokenGroup;
    Ref<ItemScript> donauwelle;
    std::vector<Ref<SpriteRenderer>> fog;
    int brokenLastBtnPush = -1;
    Ref<GameObject> two;
    Ref<GameObject> bonusGroup;
    std::vector<Ref<Animation>> mouths;
    bool isBonus = false;
    Ref<AudioSource> audioSource;
    AudioClip* glitchAudio = nullptr;

    static constexpr int kBonusChannel = 100;
    static constexpr float kButtonTravel = 0.08f;
    // The object layer of the ball games: their balls meet only their own triangles,
    // walls and slits, not the close-up's touch areas nor the room behind it, whose
    // colliders lie in the same plane for the 2D physics.
    static constexpr int kBallLayer = 12;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void UpdateChannel();
    void SwitchChannel(int newChannel, bool doUpdate = true);
    void ShootBall();
    void FindChannel();
    void ResetNoise();

private:
    void Step();
    void PressButton(int i);
    void StepNoise(float t);
    void StepBallGame();
    void StepQuestion();
    void StepBroken(float t);
    void BreakIfWatching();
    bool DigitsAre(int first, int second) const;
    Sprite* BtnSprite(int i) const;
};
