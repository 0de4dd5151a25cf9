#include "opening_ending/end_controller.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/animation.hpp"
#include "engine/anim/animation_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/math/quaternion.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite_mask.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "engine/ui/text_view.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/cat_partner.hpp"
#include "frame/partners/hint_partner.hpp"
#include "frame/partners/story_partner.hpp"
#include "frame/things/copy_movement.hpp"
#include "frame/things/thing_script.hpp"
#include "opening_ending/end_porch_resume.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/translation/translation.hpp"
#include "persistence/translation/translation_bit.hpp"

REGISTER_COMPONENT(EndController, ExecutionOrder::Default);
REGISTER_COMPONENT(EndStartSwitch, ExecutionOrder::Default);

namespace {
// What --print-state tells of the ending after the component has gone inactive.
struct EndReport {
    int blows = 0;
    float swing = 0;
    float iris = 1;
};
EndReport report;

// phase is static and outlives the component: a 3 left standing would make OnEnable hide the next
// ending.
STATIC_RESET(EndController) {
    EndController::phase = -1;
    EndController::maskAtDecision = 0;
    report = {};
}

// The bool exists only so that the lambda runs once at static initialisation. The values
// themselves are read when a report is made.
const bool reportRegistered = [] {
    Statics::AddReport("EndController.phase", [](nlohmann::json& j) { j = EndController::phase; });
    Statics::AddReport("EndController.blows", [](nlohmann::json& j) { j = report.blows; });
    Statics::AddReport("EndController.swingF", [](nlohmann::json& j) { j = report.swing; });
    Statics::AddReport("EndController.iris", [](nlohmann::json& j) { j = report.iris; });
    Statics::AddReport("EndController.maskAtDecision", [](nlohmann::json& j) { j = EndController::maskAtDecision; });
    Statics::AddReport("Progress.isFinallyAlive", [](nlohmann::json& j) { j = Progress::isFinallyAlive; });
    Statics::AddReport("Progress.didHammerDrop", [](nlohmann::json& j) { j = Progress::didHammerDrop; });
    return true;
}();

constexpr Color kClear{1, 1, 1, 0};

void Activate(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
void ActivateParent(Component* c) {
    if (c && c->transform()->parent()) c->transform()->parent()->gameObject()->SetActive(true);
}
float ZRotation(const Transform* t) { return t->localEulerAngles().z; }
void SetZRotation(Transform* t, float degrees) {
    Vector3 e = t->localEulerAngles();
    t->localRotation = Quaternion::Euler(e.x, e.y, degrees);
}
// Eases a z-rotation along the shorter arc.
void EaseZRotation(Transform* t, float target, float k) {
    SetZRotation(t, Mathf::LerpAngle(ZRotation(t), target, k));
}
float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360 : a;
}
// Whether a screen point falls on a sprite's picture as the camera shows it.
bool OnPicture(const SpriteRenderer* sr, const Camera& cam, Vector2 p) {
    if (!sr || !sr->sprite || !sr->isActiveAndEnabled()) return false;
    const Sprite& s = *sr->sprite;
    const Vector2 size = s.size();
    const float x0 = -s.pivot.x * size.x, x1 = x0 + size.x, y0 = -s.pivot.y * size.y, y1 = y0 + size.y;
    const Transform* t = sr->transform();
    Vector2 corner[4];
    const Vector2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 4; ++i) {
        Vector3 q = cam.WorldToScreenPoint(t->TransformPoint({local[i].x, local[i].y, 0}));
        corner[i] = {q.x, q.y};
    }
    // Inside the convex quad: on the same side of each of its edges.
    int sides = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = corner[i], b = corner[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        sides += cross > 0 ? 1 : cross < 0 ? -1 : 0;
    }
    return sides == 4 || sides == -4;
}
}  // namespace

void EndController::fields(FieldVisitor& f) {
    f("masks", masks);
    f("endMirror", endMirror);
    f("hammer", hammer);
    f("hammerS", hammerS);
    f("crack", crack);
    f("crackSprite", crackSprite);
    f("crackSound", crackSound);
    f("camShakes", camShakes);
    f("spiegelLinien", spiegelLinien);
    f("moveTutorial", moveTutorial);
    f("whiteOut", whiteOut);
    f("darkness", darkness);
    f("aliveFog", aliveFog);
    f("deadFog", deadFog);
    f("aliveText", aliveText);
    f("deadText", deadText);
    f("aliveBg", aliveBg);
    f("deadBg", deadBg);
    f("pimzelIsAlive", pimzelIsAlive);
    f("pimzelIsDead", pimzelIsDead);
    f("iPadFrame", iPadFrame);
    f("iPadFrameCopies", iPadFrameCopies);
    f("finalSong", finalSong);
    f("closingMask", closingMask);
    f("closingMembrane", closingMembrane);
    f("toEndThing", toEndThing);
    f("catMaskAlive", catMaskAlive);
    f("catMaskDead", catMaskDead);
    f("topEndLines", topEndLines);
    f("endText", endText);
    f("hintSystem", hintSystem);
    f.State("cat", cat);
    f.State("catMask", catMask);
    f.State("swingF", swingF);
    f.State("readyToCrack", readyToCrack);
    f.State("atCrack", atCrack);
    f.State("fogRot", fogRot);
    f.State("fogScale", fogScale);
    f.State("camAnim", camAnim);
    f.State("audioSource", audioSource);
    f.State("keptMask", keptMask);
    f.State("keptIris", keptIris);
}

void EndController::Awake() {
    // 1. The mirror comes, the crack waits for the first blow; from now on only the
    // hammer, its swing and the stroke of the cat work.
    Activate(endMirror, true);
    if (crack) crack->gameObject()->SetActive(false);
    Nurse::actionsLocked = true;
    if (!hintSystem) hintSystem = Nurse::hintBtnScript();
    if (hintSystem) hintSystem->UpdateButton(false);

    // 2. The end text names the cat.
    // Its translation bit only kept the scene's translation pass off it: translated here,
    // once, with the cat's name, from the German (which the bit keeps when it has
    // translated it already), and the bit is told so, should it wake only later.
    if (endText) {
        std::string german = endText->text;
        if (auto* bit = endText->gameObject()->GetComponent<TranslationBit>()) {
            if (bit->textTranslated && !bit->textToTranslate.empty()) german = bit->textToTranslate;
            bit->textTranslated = true;
            Destroy(bit);
        }
        endText->text = Translation::Check(Translation::Translate(german));
    }

    // 3. The cat waits off screen until the hammer is taken up.
    cat = Partners::Get<CatPartner>();
    if (cat) {
        cat->Hide();
        cat->HideBtn();
        if (Transform* m = cat->maskTransform()) catMask = m;
    }

    // 4. The scene moves over so the mirror stands where the cat will sit.
    Transform* top = transform()->root();
    Vector3 p = top->localPosition;
    p.x = p.x > 0.5f ? p.x * 0.5f : p.x + 1.5f;
    top->localPosition = p;

    // 5. The living clouds remember their pose and start at nothing; the dead ones copy them.
    if (deadFog.size() != aliveFog.size())
        Log::Warn("END", "aliveFog and deadFog differ in number; the extra clouds stay as they are");
    fogRot.assign(aliveFog.size(), 0);
    fogScale.assign(aliveFog.size(), 0);
    for (size_t i = 0; i < aliveFog.size(); ++i) {
        Transform* cloud = aliveFog[i];
        if (!cloud) continue;
        fogRot[i] = ZRotation(cloud);
        fogScale[i] = cloud->localScale.x;
        cloud->localScale = {0, 0, 0};
        if (i < deadFog.size() && deadFog[i]) deadFog[i]->localScale = cloud->localScale;
        SetZRotation(cloud, fogRot[i] + 5.0f * float(i));
    }

    // 6. Words and backgrounds start invisible.
    if (aliveText) {
        aliveText->color = kClear;
        aliveText->transform()->localScale = {0, 0, 0};
    }
    if (aliveBg) aliveBg->color = kClear;
    for (SpriteRenderer* word : deadText)
        if (word) {
            word->color = kClear;
            word->transform()->localScale = {0, 0, 0};
        }
    if (deadBg) deadBg->color = kClear;

    // 7. The camera shakes at every blow.
    if (Camera* cam = Camera::main()) {
        camAnim = cam->gameObject()->GetComponent<Animation>();
        if (!camAnim) {
            camAnim = cam->gameObject()->AddComponent<Animation>();
            camAnim->playAutomatically = false;
        }
        for (AnimationClip* clip : camShakes)
            if (clip && !camAnim->GetState(clip->name())) camAnim->AddClip(clip);
    }

    // 8. A tablet's bezel shows inside the ending as well, in the same parts.
    if (Nurse::iPadOne > 0) {
        for (GameObject* copy : iPadFrameCopies) Activate(copy, true);
        for (SpriteRenderer* part : iPadFrame) {
            if (!part) continue;
            for (GameObject* copy : iPadFrameCopies) {
                if (!copy) continue;
                for (SpriteRenderer* sr : copy->GetComponentsInChildren<SpriteRenderer>(true))
                    if (sr->gameObject()->name == part->gameObject()->name) {
                        sr->gameObject()->SetActive(part->gameObject()->activeSelf());
                        sr->SetEnabled(part->enabled());
                    }
            }
        }
        for (Transform* title : {static_cast<Transform*>(pimzelIsDead), static_cast<Transform*>(pimzelIsAlive)})
            if (title) title->localPosition = title->localPosition + title->localRotation * Vector3{1, 0, 0};
    }

    // 9.
    if (!topEndLines.empty() && topEndLines[0]) ActivateParent(topEndLines[0]);

    // 10.
    phase = 0;
    audioSource = gameObject()->AddComponent<AudioSource>();
    audioSource->playOnAwake = false;
    lastTilt = Input::acceleration;
    report = {};
    if (auto* story = Partners::Get<StoryPartner>()) story->ChangePhaseNow("end_intro");
    Log::Info("END", "the end mirror is up");
}

// Positive closes the iris, negative opens it, and both sides work alike. m = 3 and m = −3 give
// 0.3, m = 2 gives 0, m = 0 gives −0.6; full pressure is reached a little beyond 5.3.
float EndController::ClosingPressure(float m) {
    return m >= 0 ? Mathf::Clamp(0.3f * (m - 2), -1.0f, 1.0f) : Mathf::Clamp(-0.3f * (m + 2), -1.0f, 1.0f);
}

void EndController::Update() {
    const float t = float(Nurse::time);
    // The two waves add up to at most 0.47, so the cutoff stays between 0.03 and 0.97 and never
    // reaches either end.
    for (SpriteMask* mask : masks)
        if (mask) mask->alphaCutoff = 0.5f + 0.4f * std::sin(0.03f * t) + 0.07f * std::sin(0.2f * t);
    // One step runs per frame: a phase changed inside a step takes effect in the next Update.
    if (phase == 0) WaitForTheHammer();
    else if (phase == 1) Swing();
    else if (phase == 2) Decide();
    // Copied after the step, so the report still gets the last values in the frame in which Decide
    // switches the object off.
    report.swing = swingF;
    report.blows = atCrack;
    if (closingMask) report.iris = closingMask->localScale.x;
}

void EndController::WaitForTheHammer() {
    if (Nurse::touchPhase != "ended" || !Nurse::beingTap || !hammer) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    // Within reach of its grip, or anywhere on its picture: the head stands farther out.
    Vector3 s = cam->WorldToScreenPoint(hammer->transform()->position());
    bool onIt = Vector2::Distance({s.x, s.y}, Nurse::touchPos) * Nurse::screenF < 2;
    for (const SpriteRenderer* picture : hammer->gameObject()->GetComponentsInChildren<SpriteRenderer>(false))
        onIt = onIt || OnPicture(picture, *cam, Nurse::touchPos);
    if (!onIt) return;
    phase = 1;
    if (moveTutorial) moveTutorial->gameObject()->SetActive(true);
    if (cat) cat->Hide();
    Log::Info("END", "the hammer is taken up");
}

float EndController::SwingInput() {
    // A gyroscope that reports nothing (a platform that finds one but does not read it)
    // must not leave the hammer dead: the finger and the tilt swing it then.
    Vector3 rate = Input::gyroRotationRate;
    if (Input::gyroEnabled && rate.sqrMagnitude() > 0) {
        // Kept up to date while the gyroscope is in charge, so that a change to the tilt does not
        // begin with a jump from an old reading.
        lastTilt = Input::acceleration;
        return 5 * rate.x - 5 * rate.z;
    }
    float dx = Nurse::touchPos.x - Nurse::touchPosOld.x;
    // Without a gyroscope a tilt still swings: the turn of gravity since the last
    // frame is the device's rotation rate (radians per second at 60 frames).
    Vector3 a = Input::acceleration;
    // An unchanged reading holds no turn, and a vector near zero has no direction to normalise.
    if (!(a == lastTilt) && a.sqrMagnitude() > 1e-6f && lastTilt.sqrMagnitude() > 1e-6f) {
        // The cross product of two unit vectors is as long as the sine of the angle between them,
        // nearly the angle itself when small. A turn of 0.01 about x gives 0.6 after the factor
        // 60, adds 3 to dx and so moves swingF by 0.03.
        Vector3 turn = Vector3::Cross(lastTilt.normalized(), a.normalized()) * 60.0f;
        dx += 5 * turn.x - 5 * turn.z;
    }
    lastTilt = a;
    return dx;
}

// swingF adds up the input between −1 and 1, and the hammer eases after it. A blow takes two
// stages: swingF above 0.9 arms it, then the hammer has to come back to its rest angle.
void EndController::Swing() {
    const float t = float(Nurse::time);
    // 1.
    swingF = Mathf::Clamp(swingF + 0.01f * SwingInput(), -1.0f, 1.0f);
    if (hammer) {
        Transform* h = hammer->transform();
        // 2.
        Vector3 p = Vector3::Lerp(h->localPosition, {swingF - 0.5f, 1.25f, h->localPosition.z}, 0.2f);
        // The hammer does not go left of −0.5, so a negative swingF leaves its place unchanged.
        h->localPosition = {std::max(p.x, -0.5f), p.y, 0};
        // 3. At rest −55°, swung back up to −85°, never past the rest the other way.
        EaseZRotation(h, -55 - 30 * swingF, 0.15f);
        // 305 is −55 on the 0 to 360 scale. A full swing aims at −85, which is 275 and passes; a
        // swing the other way aims at up to −25, which is 335 and is held at 305.
        SetZRotation(h, std::min(Wrap360(ZRotation(h)), 305.0f));
    }
    // 4.
    if (hammerS) hammerS->localScale = Vector3::Lerp(hammerS->localScale, {0, 0, 0}, 0.2f);
    // 5.
    if (moveTutorial) {
        Transform* mt = moveTutorial->transform();
        Vector3 e = mt->localEulerAngles();
        mt->localRotation = Quaternion::Euler(25 * std::sin(0.05f * t), e.y, e.z);
        moveTutorial->color = Color::Lerp(moveTutorial->color, {1, 1, 1, atCrack == 0 ? 1.0f : 0.3f}, 0.1f);
    }
    // 6. The blow, once the hammer has come down to its rest again.
    if (readyToCrack && hammer && Mathf::DeltaAngle(ZRotation(hammer->transform()), -55) < 1) {
        // DeltaAngle gives the degrees still missing to the rest: 30 at −85°, 5 at −60°. As arming
        // comes after this test, a swing armed now can strike in the next frame at the earliest.
        Strike();
        return;
    }
    // 7.
    if (swingF > 0.9f) readyToCrack = true;
}

void EndController::Strike() {
    readyToCrack = false;
    Activate(spiegelLinien, false);
    if (crack) {
        crack->gameObject()->SetActive(true);
        if (atCrack < int(crackSprite.size())) crack->sprite = crackSprite[atCrack];
    }
    if (audioSource && atCrack < int(crackSound.size()) && crackSound[atCrack]) {
        audioSource->clip = crackSound[atCrack];
        audioSource->Play();
    }
    // Up to here atCrack is the index of this blow's sprite and sound; from here on it is the
    // number of blows, which the shake's name and the test for the end rely on.
    atCrack += 1;
    Log::Info("END", "blow " + std::to_string(atCrack));
    if (crack) Nurse::Poof(crack->transform()->position());
    Nurse::Vibrate("heavy");
    if (camAnim) camAnim->Play("cam_shake_" + std::to_string(atCrack));
    // With three sprites the first two blows return here and the third breaks the mirror. The cast
    // to int matters for an empty list: the limit is then −1 and the first blow is enough.
    if (atCrack <= int(crackSprite.size()) - 1) return;
    BreakTheMirror(true);
}

void EndController::SkipToTheDecision(float maskX, float iris) {
    if (phase >= 2) return;
    readyToCrack = false;
    swingF = 0;
    Activate(spiegelLinien, false);
    atCrack = int(crackSprite.size());
    if (crack) {
        crack->gameObject()->SetActive(true);
        if (!crackSprite.empty()) crack->sprite = crackSprite.back();
    }
    if (hammer) {
        Transform* h = hammer->transform();
        h->localPosition = {-0.5f, 1.25f, 0};
        SetZRotation(h, -55);
    }
    if (hammerS) hammerS->localScale = {0, 0, 0};
    BreakTheMirror(false);
    if (catMask) {
        Vector3 p = catMask->localPosition;
        catMask->localPosition = {maskX, p.y, p.z};
    }
    SetIris(iris);
    KeepTheDecision();
}

void EndController::KeepTheDecision() {
    keptMask = catMask ? catMask->localPosition.x : 0;
    keptIris = closingMask ? closingMask->localScale.x : 1;
    EndPorchResume::KeepDeciding(keptMask, keptIris);
}

void EndController::OnApplicationPause(bool paused) {
    if (paused && phase == 2) KeepTheDecision();
}

void EndController::OnApplicationQuit() {
    if (phase == 2) KeepTheDecision();
}

// The iris at scale s: it closes faster vertically and slides up as it narrows.
void EndController::SetIris(float s) {
    if (!closingMask) return;
    closingMask->localScale = {s, (2.0f / 3.0f) * s + (1.0f / 3.0f) * s * s, s};
    Vector3 at = closingMask->localPosition;
    closingMask->localPosition = {at.x, Mathf::Lerp(0.18f, 0, s), at.z};
}

void EndController::PlaceIris(Transform* iris) {
    // Its parent stands on the camera (InFrontOfCamera): the iris's own z is its depth.
    if (iris) iris->localPosition = {0, iris->localPosition.y, 0.75f + 0.25f * float(Nurse::iPadOne)};
}

void EndController::BreakTheMirror(bool flash) {
    // The mirror is broken: the flash, and the cat between its two sides.
    Activate(darkness, false);
    if (whiteOut && flash) {
        whiteOut->gameObject()->SetActive(true);
        whiteOut->color = Color::white();
    }
    phase = 2;
    for (SpriteRenderer* bg : {static_cast<SpriteRenderer*>(aliveBg), static_cast<SpriteRenderer*>(deadBg)}) {
        if (!bg) continue;
        ActivateParent(bg);
        if (auto* copier = bg->gameObject()->GetComponent<CopyMovement>())
            if (copier->target && copier->target->transform->parent())
                copier->target->transform->parent()->gameObject()->SetActive(true);
    }
    if (moveTutorial) moveTutorial->gameObject()->SetActive(false);
    if (cat) {
        cat->Show();
        cat->Center(true);
        cat->Grow();
    }
    if (auto* story = Partners::Get<StoryPartner>()) story->ChangePhaseNow("end_decide");
    // A game closed from here on opens again at the decision.
    if (closingMask) {
        closingMask->gameObject()->SetActive(true);
        PlaceIris(closingMask);
    }
    if (flash) KeepTheDecision();
    Log::Info("END", "the mirror is broken");
}

void EndController::Decide() {
    const float t = float(Nurse::time);
    const float m = catMask ? catMask->localPosition.x : 0;
    // 0. Where the mask is pushed to and how far the iris has closed are kept now and then,
    // for a game closed before the end.
    if (Nurse::time % 60 == 0 && (std::fabs(m - keptMask) > 0.25f ||
                                  (closingMask && std::fabs(closingMask->localScale.x - keptIris) > 0.05f)))
        KeepTheDecision();
    // 1. The flash fades.
    if (whiteOut && whiteOut->gameObject()->activeSelf()) {
        float a = Mathf::Lerp(whiteOut->color.a, 0, 0.002f) - 0.0025f;
        whiteOut->color = {1, 1, 1, a};
        if (a < 0.001f) whiteOut->gameObject()->SetActive(false);
    }
    // 2. The song leans to the side the mask is pushed to.
    if (finalSong) {
        finalSong->volume = 1;
        finalSong->pitch = 1 + Mathf::Clamp(0.03f * m, -0.2f, 0.2f);
        finalSong->panStereo = Mathf::Clamp(0.05f * m, -0.5f, 0.5f);
    }
    // 3. The clouds breathe.
    const size_t n = aliveFog.size();
    for (size_t i = 0; i < n && i < fogScale.size(); ++i) {
        Transform* cloud = aliveFog[i];
        if (!cloud) continue;
        const float fi = float(i);
        const float g = std::sin((0.008f + 0.002f * fi) * t);
        const float h = std::sin((0.013f + 0.003f * fi) * t);
        const float c = Mathf::Clamp01(0.7f + 0.3f * cloud->localScale.x);
        const float u = 0.005f + 0.001f * fi;
        const float l = Mathf::Lerp(0.7f, 0.4f, fi / float(n));
        const float k = Mathf::Clamp01(l * l * (0.01f + 0.009f * std::sin(u * t)));
        cloud->localScale = Vector3::Lerp(cloud->localScale, {fogScale[i] * (1 + 0.5f * g), fogScale[i] * (1 + 0.5f * h) * c, 0}, k);
        EaseZRotation(cloud, fogRot[i] + (3 + 0.5f * fi) * std::sin(u * t), 0.02f + 0.01f * fi);
        if (i < deadFog.size() && deadFog[i]) {
            deadFog[i]->localScale = cloud->localScale;
            deadFog[i]->localRotation = cloud->localRotation;
        }
    }
    // 4. The living word.
    if (aliveText) {
        Transform* w = aliveText->transform();
        aliveText->color = Color::Lerp(aliveText->color, Color::white(), 0.008f);
        const float c = Mathf::Clamp01(0.5f + 0.5f * w->localScale.x);
        w->localScale = Vector3::Lerp(
            w->localScale, {1.4f * (1 + 0.1f * std::sin(0.005f * t)), 1.4f * (1 + 0.1f * std::sin(0.008f * t)) * c, 0}, 0.003f);
        SetZRotation(w, 2 * std::sin(0.003f * t) - 90);
    }
    // 5. The dead words.
    for (size_t j = 0; j < deadText.size(); ++j) {
        SpriteRenderer* word = deadText[j];
        if (!word) continue;
        Transform* w = word->transform();
        const float fj = float(j);
        word->color = Color::Lerp(word->color, Color::white(), 0.008f);
        const float c = Mathf::Clamp01(0.5f + 0.5f * w->localScale.x);
        w->localScale = Vector3::Lerp(w->localScale,
                                      {1.4f * (1 + 0.2f * std::sin(fj + 0.005f * t)),
                                       1.4f * (1 + 0.2f * std::sin(fj + 0.008f * t)) * c, 0},
                                      0.003f);
        SetZRotation(w, 5 * std::sin(0.003f * t) + (j == 0 || j == 2 ? 90.0f : 0.0f));
    }
    // 6. The titles.
    const float s = 1.2f + 0.1f * std::sin(0.02f * t);
    if (pimzelIsAlive) pimzelIsAlive->localScale = {s, s, 0};
    if (pimzelIsDead) pimzelIsDead->localScale = {s, s, 0};
    // 7. The backgrounds.
    if (aliveBg) {
        aliveBg->color = Color::Lerp(aliveBg->color, Color::white(), 0.01f);
        if (deadBg) deadBg->color = aliveBg->color;
    }
    if (!closingMask) return;
    // 8-9. The iris closes while the mask is held to one side and opens near the middle.
    const float p = ClosingPressure(m);
    const float s0 = closingMask->localScale.x;
    const float s1 = p > 0 ? Mathf::Lerp(s0, Mathf::Clamp(s0 - 0.0025f, 0.02f, 1.0f), p)
                           : Mathf::Lerp(s0, Mathf::Clamp(s0 + 0.0025f, 0.02f, 1.0f), Mathf::Clamp01(-3 * p));
    SetIris(s1);
    // 10. The membrane darkens the closing picture; the side's top line shows through it.
    const float alpha = std::pow(1 - (s1 - 0.03f), 4.0f);
    if (closingMembrane) closingMembrane->color = {0, 0, 0, alpha};
    for (size_t i = 0; i < topEndLines.size(); ++i)
        if (SpriteRenderer* line = topEndLines[i]) {
            const bool shown = i == 0 ? m > 0 : m <= 0;
            line->color = {1, 1, 1, shown ? alpha : 0};
        }
    // 11. The decision.
    if (s1 >= 0.03f) return;
    Log::Info("END", "trigger end");
    Nurse::MakeSound("hihat_b");
    phase = 3;
    maskAtDecision = m;
    report.iris = s1;
    Progress::isFinallyAlive = m > 0;
    if (toEndThing) {
        if (Nurse* nurse = World::current().FindObjectOfType<Nurse>()) nurse->ShowDetail(toEndThing, 1);
    }
    Activate(catMaskAlive, false);
    Activate(catMaskDead, false);
    gameObject()->SetActive(false);
}

void EndController::OnEnable() {
    // The room restore shows the ending whenever the hammer has dropped; once decided,
    // this run's ending is over and its mirror stays away.
    if (phase >= 3) gameObject()->SetActive(false);
}

bool EndStartSwitch::IsMirrorPhase(const std::string& storyPhase) {
    return storyPhase == "end_intro" || storyPhase == "end_decide";
}

void EndStartSwitch::Awake() {
    if (!IsMirrorPhase(StoryPartner::startPhase)) return;
    Progress::didHammerDrop = true;
    Log::Info("END", "starting at the end mirror (" + StoryPartner::startPhase + ")");
}
