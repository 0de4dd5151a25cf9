#pragma once
// The title scene's sequence: the studio logo, the two credit pages with a white
// flash after each, then the title with its start button. The song plays from
// the scene's start with its lyrics as karaoke words (KaraokeBit). Pressing
// start loads the main scene; this controller survives the change, fades the
// song out there and then removes itself.
#include <string>
#include <vector>

#include "engine/core/objects/component.hpp"

class Animation;
class Animator;
class AudioClip;
class AudioSource;
class GameObject;
struct Sprite;
class SpriteRenderer;
class TextView;

class StartController : public Component {
public:
    // Seconds of the song at which the pulse plays, per language.
    static constexpr float kGermanBeats[5] = {12, 14.5f, 17.5f, 23.5f, 29.5f};
    static constexpr float kEnglishBeats[5] = {12.7f, 14.3f, 17.5f, 23.5f, 31.4f};

    Ref<Animator> zelquorAnimator;
    Ref<GameObject> vendrixPage, olvanPage;
    Ref<Animation> uniLogos, whiteOut, musicAnim;
    Ref<GameObject> mainGroup, title, startBtn;
    Ref<TextView> subTitle, loadingText;
    std::vector<Ref<GameObject>> bottomObjects;
    Ref<AudioSource> audioSource, startAudioSource;
    AudioClip* englishSong = nullptr;
    Ref<GameObject> germanKaraoke, englishKaraoke;
    Ref<SpriteRenderer> commissionedBy, supportedBy, olvan, initiative;
    Sprite* enCommisionedBy = nullptr;
    Sprite* enSupportedBy = nullptr;
    Sprite* enOlvan = nullptr;
    Sprite* enInitiative = nullptr;
    std::string englishSubTitle;
    std::string nextScene = "scenes/main";  // the scene the start button opens

    float iPadOne = 0;
    bool isReady = false;
    bool hasStarted = false;
    float atTime = 0;
    int beatsPlayed = 0;   // how many of the language's beats have pulsed
    bool pressed = false;  // a press began in the button's strip and was not yet released

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // The tablet test: a tall enough screen, an iPad, or an Android screen wider than 6.5 inches.
    static bool IsTablet(float width, float height, float dpi, const std::string& model, bool android);

    void PlayZelquorAnim();
    void HideZelquorAnim();
    void HideVendrix();
    void HideOlvan();
    void BeReady();
    void PlayWhiteOut();

private:
    void Layout(float aspect);
    void SingAgainOnLoop();
    float songTime_ = 0;  // where the song was in the last frame
    void UseEnglish();
    void PressAndRelease();
    void Beats();
};
