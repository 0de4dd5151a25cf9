/*
 * Turns the pull on two flaps into one opening value per frame and drives the whole view from it.
 * Update first settles phone taps and the lock, then couples the flaps, averages their angles and
 * poses dolly, background and fog, so the view follows the flaps back as well as forward. Once
 * both are fully open and let go, DrawIn runs a single time and hands over to the story. Start has
 * to run before Update, because it fetches the flap things and their messages that the lock works
 * with.
 */
#include "opening_ending/porch_script.hpp"

#include <cmath>

#include "engine/anim/animation.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/math/quaternion.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/app_partner.hpp"
#include "frame/partners/phone_overlay_partner.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/partners/story_partner.hpp"
#include "frame/things/aufklapp_script.hpp"
#include "frame/things/thing_script.hpp"
#include "opening_ending/fog_controller.hpp"

REGISTER_COMPONENT(PorchScript, ExecutionOrder::Default);

namespace {
void ChangePhase(const std::string& name) {
    if (auto* story = Partners::Get<StoryPartner>()) story->ChangePhaseNow(name);
}

// True in every touch phase, "ended" included, so DrawIn waits for a frame in which neither flap
// reports a touch.
bool Touched(const ThingScript* t) { return t && !t->touchPhase.empty(); }

// The phase in which Mirel pleads to have the box opened, and how far open (0..1) it
// must be for her to see that it is happening.
constexpr const char* kPleaPhase = "boxBigPhone2";
// Measured on the average of both flaps: one flap a fifth open with the other shut already gives
// 0.1.
constexpr float kOpeningStopsPleas = 0.1f;
}  // namespace

void PorchScript::fields(FieldVisitor& f) {
    f("phone", phone);
    f("leftAufklapp", leftAufklapp);
    f("rightAufklapp", rightAufklapp);
    f("dolly", dolly);
    f("dollyRotationTarget", dollyRotationTarget);
    f("bg", bg);
    f.State("catsApp", catsApp);
    f.State("leftAufklappThing", leftAufklappThing);
    f.State("rightAufklappThing", rightAufklappThing);
    f.State("dollyTarget", dollyTarget);
    f.State("fog", fog);
    f.State("openedBox", openedBox);
    f.State("nurse", nurse);
}

void PorchScript::Awake() { Partners::Register<PorchPartner>(this); }

void PorchScript::Start() {
    nurse = World::current().FindObjectOfType<Nurse>(true);
    fog = World::current().FindObjectOfType<FogController>(true);
    if (leftAufklapp) leftAufklappThing = leftAufklapp->gameObject()->GetComponent<ThingScript>();
    if (rightAufklapp) rightAufklappThing = rightAufklapp->gameObject()->GetComponent<ThingScript>();
    // Copied before LockFlaps first runs, since that overwrites messages0 and the scene's texts
    // would be lost.
    if (leftAufklappThing) leftLockedMessages = leftAufklappThing->messages0;
    if (rightAufklappThing) rightLockedMessages = rightAufklappThing->messages0;
    if (auto* p = Partners::Get<PhonePartner>()) catsApp = p->chatIcon();
    dollyTarget = {0, -3, -11.0f - 4.0f * float(Nurse::iPadOne)};
    openedBox = false;
}

void PorchScript::Update() {
    AnswerSmallPhone();
    // Set before OpenFlapsOnTap reads isLocked, and before the return below, so a lone flap is
    // still locked.
    LockFlaps(StoryPartner::phase == "boxBig");
    if (!leftAufklapp || !rightAufklapp) return;
    CoupleFlaps();
    OpenFlapsOnTap();

    // Each flap counts by its share of its own maxAngle: -45 of -90 and -90 of -90 average to
    // 0.75. A maxAngle of zero counts as shut instead of dividing by zero.
    const float right = rightAufklapp->maxAngle != 0 ? rightAufklapp->actualAngle / rightAufklapp->maxAngle : 0;
    const float left = leftAufklapp->maxAngle != 0 ? leftAufklapp->actualAngle / leftAufklapp->maxAngle : 0;
    const float p = 0.5f * right + 0.5f * left;
    // Only the dolly gets the clamped value; background and fog follow the raw p.
    const float p01 = Mathf::Clamp01(p);
    StopPleasOnceOpening(p);
    if (dolly) {
        dolly->transform->localPosition = dollyTarget * p01;
        dolly->transform->localRotation = Quaternion::Euler(dollyRotationTarget * p01);
    }
    if (bg) {
        bg->transform->localRotation = Quaternion::AngleAxis(-30 * p, Vector3{1, 0, 0});
        bg->transform->localPosition.z = -3 * p;
    }
    if (fog) {
        // Smoothstep, slow at both ends. At p = 0.5, s is 0.5 and s * s is 0.25, so the window
        // size is 0.475, the scale 0.625 and the masks stand at height 1.
        const float s = p * p * (3 - 2 * p);
        fog->alphaValue = s;
        fog->darkness = s;
        fog->fuckingMaskSize = Mathf::Lerp(0.3f, 1, s * s);
        for (GameObject* mask : fog->fuckingMasks)
            if (mask) mask->transform->localPosition = {0, 2 - 2 * p, 0};
        fog->transform()->localScale = Vector3{1, 1, 1} * Mathf::Lerp(0.5f, 1, s * s);
    }
    // The threshold sits just under 1 so that float rounding cannot block it; openedBox keeps
    // later frames from drawing the player in again.
    if (p > 0.999f && !openedBox && !Touched(leftAufklappThing) && !Touched(rightAufklappThing)) DrawIn();
}

// Tapping the small phone hands over to the real one, open on the chat.
void PorchScript::AnswerSmallPhone() {
    if (!phone || !phone->gameObject()->activeInHierarchy() || phone->touchPhase != "ended") return;
    auto* phonePartner = Partners::Get<PhonePartner>();
    if (phonePartner) phonePartner->ResetBtn();
    if (phonePartner) phonePartner->Show();
    if (catsApp) catsApp->TouchMe();
    if (auto* overlay = Partners::Get<PhoneOverlayPartner>()) overlay->HideMessage(true);
    phone->gameObject()->SetActive(false);
}

// Runs every frame, so messages0 set elsewhere on a flap does not last: it is either the
// remembered list or empty.
void PorchScript::LockFlaps(bool locked) {
    if (leftAufklapp) leftAufklapp->isLocked = locked;
    if (rightAufklapp) rightAufklapp->isLocked = locked;
    if (leftAufklappThing) leftAufklappThing->messages0 = locked ? leftLockedMessages : std::vector<std::string>();
    if (rightAufklappThing) rightAufklappThing->messages0 = locked ? rightLockedMessages : std::vector<std::string>();
}

// Mirel begs to have the box opened; once the player is opening it, she stops asking.
void PorchScript::StopPleasOnceOpening(float p) {
    // Only the plea phase is cleared; any other phase stays, however far the flaps are open.
    if (p < kOpeningStopsPleas || StoryPartner::phase != kPleaPhase) return;
    Log::Info("PORCH", "the box is opening: no more pleas");
    ChangePhase("");
}

// The flaps open together: the one being pulled takes the other with it.
void PorchScript::CoupleFlaps() {
    const bool leftDragged = leftAufklappThing && leftAufklappThing->touchPhase == "moved";
    const bool rightDragged = rightAufklappThing && rightAufklappThing->touchPhase == "moved";
    // Up to 5 degrees a flap moves alone; at -30 it sets the other to -30 too. If both are
    // dragged, the left one leads.
    if (leftDragged && leftAufklapp->actualAngle < -5) rightAufklapp->SetActualAngle(leftAufklapp->actualAngle);
    else if (rightDragged && rightAufklapp->actualAngle < -5) leftAufklapp->SetActualAngle(rightAufklapp->actualAngle);
}

// A tap on a flap that is free opens the box as a pull would: both flaps swing up.
void PorchScript::OpenFlapsOnTap() {
    auto tapped = [](const ThingScript* t) { return t && t->touchPhase == "ended" && Nurse::beingTap; };
    // One locked flap is enough to hold both.
    if (leftAufklapp->isLocked || rightAufklapp->isLocked) return;
    if (!tapped(leftAufklappThing) && !tapped(rightAufklappThing)) return;
    leftAufklapp->Open();
    rightAufklapp->Open();
}

void PorchScript::DrawIn() {
    Log::Info("PORCH", "sucked in");
    for (int i = 0; i < 2; ++i) {
        ChangePhase("dontShowCat");
        if (nurse) nurse->HideDetail();
    }
    openedBox = true;
    if (auto* overlay = Partners::Get<PhoneOverlayPartner>()) overlay->Hide(false);
    ChangePhase("welcomeCat");
    if (nurse) nurse->HideCatBtn();
    // Nothing in this class sets this back to false.
    Nurse::actionsLocked = true;
}

void PorchScript::VibratePhone() {
    if (!phone) return;
    if (auto* anim = phone->gameObject()->GetComponent<Animation>()) anim->Play("miniPhoneShake");
    if (auto* overlay = Partners::Get<PhoneOverlayPartner>())
        if (Transform* group = overlay->buttonGroup()) group->SetPosition(phone->transform()->position() + Vector3{-0.3f, 0.9f, 0});
}
