/*
 * Runs the title screen as a chain of timed calls: each logo page schedules the white flash and
 * the step that replaces it, until BeReady shows the start button. From then on Update reads
 * presses and plays the beats. A completed press loads the next scene, and this object lives on
 * there just long enough to fade the song. Any language but "de" gets the English song, words and
 * pictures, and the same test picks the lyrics and the beat table.
 */
#include "opening_ending/title_start_controller.hpp"

#include <algorithm>
#include <cctype>

#include "engine/anim/animation.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/objects/component_registry.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/transform.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/scene/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/input/input.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "engine/ui/text_view.hpp"
#include "opening_ending/title_karaoke_bit.hpp"
#include "opening_ending/title_karaoke_layout.hpp"
#include "persistence/translation/translation.hpp"

REGISTER_COMPONENT(StartController, ExecutionOrder::Default);

namespace {
// Screens at least this tall for their width (20:29) get the tablet layout.
constexpr float kTabletAspect = 0.6896552f;
// The start button answers presses in this share of the screen, from the bottom.
constexpr float kButtonStrip = 0.3f;

void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void StartController::fields(FieldVisitor& f) {
    f("zelquorAnimator", zelquorAnimator);
    f("vendrixPage", vendrixPage);
    f("olvanPage", olvanPage);
    f("uniLogos", uniLogos);
    f("whiteOut", whiteOut);
    f("mainGroup", mainGroup);
    f("title", title);
    f("subTitle", subTitle);
    f("startBtn", startBtn);
    f("loadingText", loadingText);
    f("bottomObjects", bottomObjects);
    f("musicAnim", musicAnim);
    f("audioSource", audioSource);
    f("startAudioSource", startAudioSource);
    f("englishSong", englishSong);
    f("germanKaraoke", germanKaraoke);
    f("englishKaraoke", englishKaraoke);
    f("commissionedBy", commissionedBy);
    f("supportedBy", supportedBy);
    f("olvan", olvan);
    f("initiative", initiative);
    f("enCommisionedBy", enCommisionedBy);
    f("enSupportedBy", enSupportedBy);
    f("enOlvan", enOlvan);
    f("enInitiative", enInitiative);
    f("englishSubTitle", englishSubTitle);
    f("nextScene", nextScene);
    f.State("iPadOne", iPadOne);
    f.State("isReady", isReady);
    f.State("hasStarted", hasStarted);
    f.State("atTime", atTime);
    f.State("beatsPlayed", beatsPlayed);
    f.State("pressed", pressed);
}

bool StartController::IsTablet(float width, float height, float dpi, const std::string& model, bool android) {
    // A 2048 x 1536 screen gives 0.75 and is a tablet at once; 1920 x 1080 gives 0.5625 and goes
    // on to the other tests. A width of 0 skips the division.
    if (width > 0 && height / width >= kTabletAspect) return true;
    std::string lower = model;
    // The cast to unsigned char matters: tolower is undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (lower.find("ipad") != std::string::npos) return true;
    // The width in inches decides: 1920 pixels at 240 dpi are 8 inches and a tablet, at 400 dpi
    // 4.8 and not. An unknown dpi of 0 never counts as a tablet.
    return android && dpi > 0 && width / dpi > 6.5f;
}

// This cannot wait until the words have started: KaraokeBit::Start shrinks them to zero scale, so
// they would measure as having no width, and it stores the place they return to.
void StartController::Awake() {
    // Before the words take their places: spaced for their size when sung.
    KaraokeLayout::SpaceLines(germanKaraoke);
    KaraokeLayout::SpaceLines(englishKaraoke);
}

void StartController::Start() {
    // The controller goes on into the main scene to fade the song out there.
    DontDestroyOnLoad(gameObject());
    Device::targetFrameRate = 60;
    if (!audioSource) audioSource = GetComponent<AudioSource>();

    float width = float(Device::screenWidth), height = float(Device::screenHeight);
    float aspect = width > 0 ? height / width : 0.5625f;
    // Needed before Layout, which uses this 0 or 1 to move the loading text.
    iPadOne = IsTablet(width, height, Device::dpi, Device::model, Device::isAndroid()) ? 1.0f : 0.0f;
    // Layout divides by the aspect, so a missing screen size falls back to 0.5625, that is 16:9.
    Layout(aspect > 0 ? aspect : 0.5625f);
    if (Translation::language != "de") UseEnglish();

    if (zelquorAnimator) {
        zelquorAnimator->speed = 2;
        // Held still until PlayZelquorAnim switches it on half a second later.
        zelquorAnimator->SetEnabled(false);
    }
    Show(vendrixPage, false);
    Show(olvanPage, false);
    Show(startBtn, false);  // shown the moment a press starts the game, not before
    Invoke("PlayZelquorAnim", 0.5f, [this] { PlayZelquorAnim(); });
}

void StartController::Layout(float aspect) {
    // A 16:9 screen gives a scale of about 0.71, a 4:3 tablet about 0.53.
    if (mainGroup) mainGroup->transform->localScale = Vector3::one() * (0.4f / aspect);
    // The logo and the start button keep the size they have on a phone: on a tablet the whole
    // title already stands smaller (0.4 / aspect), and shrinking them again left a button of 40 px.
    // The button stays where the smaller one stood.
    if (title) title->transform->localScale = Vector3::one() * 0.7f;
    if (startBtn) {
        Transform* button = startBtn->transform;
        if (Transform* parent = button->parent()) parent->localScale = Vector3::one() * 0.015f;
        if (loadingText)
            loadingText->transform()->localPosition = {button->localPosition.x,
                                                       button->localPosition.y - 50 - 8 * iPadOne, 0};
    }
    for (GameObject* o : bottomObjects)
        if (o) o->transform->SetPosition({0, -3.8f, 0});
}

void StartController::UseEnglish() {
    if (audioSource && englishSong) {
        // The clip is swapped before Play, so the English song is the one that starts.
        audioSource->clip = englishSong;
        audioSource->Play();
    }
    Show(germanKaraoke, false);
    Show(englishKaraoke, true);
    if (subTitle) subTitle->text = englishSubTitle;
    if (loadingText) loadingText->text = "loading...";
    // A missing English picture leaves the one from the scene in place.
    auto take = [](SpriteRenderer* r, Sprite* s) {
        if (r && s) r->sprite = s;
    };
    take(commissionedBy, enCommisionedBy);
    take(supportedBy, enSupportedBy);
    take(olvan, enOlvan);
    take(initiative, enInitiative);
}

void StartController::PlayZelquorAnim() {
    if (zelquorAnimator) zelquorAnimator->SetEnabled(true);
    // Both calls count from now, so the flash starts a quarter of a second before the page changes
    // and can cover the switch. The next two pages keep the same lead; change the two delays
    // together.
    Invoke("PlayWhiteOut", 2.45f, [this] { PlayWhiteOut(); });
    Invoke("HideZelquorAnim", 2.7f, [this] { HideZelquorAnim(); });
}

void StartController::HideZelquorAnim() {
    if (zelquorAnimator)
        if (Transform* logo = zelquorAnimator->transform()->parent()) logo->gameObject()->SetActive(false);
    Show(vendrixPage, true);
    if (uniLogos) uniLogos->Play();
    Invoke("PlayWhiteOut", 3.25f, [this] { PlayWhiteOut(); });
    Invoke("HideVendrix", 3.5f, [this] { HideVendrix(); });
}

void StartController::HideVendrix() {
    Show(vendrixPage, false);
    Show(olvanPage, true);
    Invoke("PlayWhiteOut", 2.75f, [this] { PlayWhiteOut(); });
    Invoke("HideOlvan", 3.0f, [this] { HideOlvan(); });
}

void StartController::HideOlvan() {
    Show(olvanPage, false);
    Invoke("BeReady", 1.0f, [this] { BeReady(); });
}

// Reached 10.7 seconds after Start: 0.5 + 2.7 + 3.5 + 3 + 1. The flag is what lets Update read
// presses.
void StartController::BeReady() {
    isReady = true;
    Show(startBtn, true);
}

void StartController::PlayWhiteOut() {
    if (whiteOut) whiteOut->Play();
}

void StartController::Update() {
    if (hasStarted) {
        // The song fades in the main scene; then the title is gone for good.
        float volume = 0;
        if (audioSource) {
            // From full volume this takes about 230 frames to reach 0.01, just under four seconds
            // at 60 frames a second. Without an audio source the volume counts as 0 and the object
            // goes at once.
            audioSource->volume = audioSource->volume * 0.99f - 0.001f;
            volume = audioSource->volume;
        }
        if (volume <= 0.01f) World::current().Destroy(gameObject());
        return;
    }
    // Comes before the isReady test, so the lyrics keep up with the song during the logo pages as
    // well.
    SingAgainOnLoop();
    atTime += Time::deltaTime;
    if (!isReady) return;
    PressAndRelease();
    if (!hasStarted) Beats();
}

// The title song loops while the title waits, and its words come along each round.
void StartController::SingAgainOnLoop() {
    if (!audioSource) return;
    float t = audioSource->time();
    // A jump back of more than a second means the song has looped: from 60 to 0.1 resets the
    // words, from 60 to 59.9 does not. Inactive words are reset too.
    if (t + 1 < songTime_) {
        GameObject* words = Translation::language == "de" ? germanKaraoke.get() : englishKaraoke.get();
        if (words)
            for (KaraokeBit* bit : words->GetComponentsInChildren<KaraokeBit>(true)) bit->SingAgain(t);
    }
    songTime_ = t;
}

void StartController::PressAndRelease() {
    float strip = kButtonStrip * float(Device::screenHeight);
    bool down = false, up = false;
    if (Input::touchCount() > 0) {
        Touch t = Input::GetTouch(0);
        // Heights count from the bottom edge: on a screen 1000 pixels high a press must begin
        // below 300. The release may happen anywhere.
        down = t.phase == TouchPhase::Began && t.position.y < strip;
        up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    }
    if (Input::GetMouseButtonDown(0) && Input::mousePosition().y < strip) down = true;
    if (Input::GetMouseButtonUp(0)) up = true;
    if (!startBtn) return;
    Transform* button = startBtn->transform;
    if (down) button->localScale = Vector3::one() * 0.45f;
    // The button's scale remembers the press: 0.45 means held, 0.5 at rest. A release without a
    // press in the strip therefore starts nothing.
    if (up && button->localScale.x < 0.49f) {
        button->localScale = Vector3::one() * 0.5f;
        if (loadingText) loadingText->gameObject()->SetActive(true);
        if (startAudioSource) startAudioSource->Play();
        // From the next frame Update only fades the song, so a second press cannot load the scene
        // again.
        hasStarted = true;
        SceneManager::LoadScene(nextScene);
    }
}

void StartController::Beats() {
    const float* beats = Translation::language == "de" ? kGermanBeats : kEnglishBeats;
    // The count is tested before the table is read, so index 5 is never used. It is not reset when
    // the song loops, so the five beats play once, at most one per frame.
    if (beatsPlayed < 5 && atTime > beats[beatsPlayed]) {
        ++beatsPlayed;
        if (musicAnim) musicAnim->Play();
    }
}
