// The frame controller's step of each frame: touch, hit test, hand-over.
#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/platform/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/debugger.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/app_partner.hpp"
#include "frame/partners/cat_partner.hpp"
#include "frame/partners/hint_partner.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/partners/story_partner.hpp"
#include "frame/things/thing_script.hpp"

void Nurse::Update() {
    // A resized window or a turned phone: the layout follows before anything reads it.
    FollowScreenSize();
    // 1. The clock; the first frame completes the start-up.
    time += 1;
    if (time == 1) {
        if (detailGroup) detailGroup->SetActive(false);
        if (detail2Group) detail2Group->SetActive(false);
    }
    // 2-5. Where the finger is, and what it does.
    touchPosOld = touchPos;
    ReadTouchPosition();
    if (Camera* cam = Camera::main(); cam && detailGroup) {
        Ray ray = cam->ScreenPointToRay({touchPos.x, touchPos.y, 0});
        float planeZ = detailGroup->transform->position().z;
        if (std::fabs(ray.direction.z) > 1e-6f) {
            float t = (planeZ - ray.origin.z) / ray.direction.z;
            if (t >= 0) touchPosRelative = ray.origin + ray.direction * t;
        }
    }
    ReadTouchPhase();

    // 6. A new touch: what did it land on?
    if (touchPhase == "began") {
        HitTest();
        ShowRotateArrowsOnEmptyEdges();
    }
    // 7. In the final decision every touch strokes the cat.
    if (StoryPartner::phase == "end_decide" && touchPhase == "began" && phoneBtn &&
        phoneBtn->transform->localScale.x > 0.99f && PhonePartner::hidingF > 0.99f) {
        if (catScript()) catScript()->TouchMe();
        canStillTurn = false;
    }
    // 8. A touch ends: buttons spring back, an arrow turns the room.
    if (touchPhase == "ended") EndTouch();
    // 9-10. The room: turned by the finger, or, while a view is open or actions
    // are locked, brought onto its wall (a drag caught by either ends there).
    if (detailLayer == 0 && !actionsLocked) TurnRoom();
    else SettleRoom();
    if (detailLayer == 0) LookOfThingsOnWalls();
    // 11. The touched thing gets its touch, and its release (opening its close-up on a tap).
    LetGoOfThingOffTop();
    // A touch that began while actions were locked is never handed over, even when the
    // lock lifts before the finger does (the ending unlocks in the end porch).
    if (touchPhase == "began") touchBeganLocked_ = actionsLocked;
    if (!actionsLocked && !touchBeganLocked_) HandOverToThing();
    else if (touchPhase == "ended") beganTouchOnThingScript = nullptr;
    // 12. Close-up masks.
    AnimateMask(1);
    AnimateMask(2);
    // 13. The swipe tutorial goes once the room has been turned.
    UpdateTutorial();
    // 14. The first close-up, opened at once.
    if (time == 1 && startFromThingPress) {
        ShowDetail(startFromThingPress, startFromThingPress->ownLayer + 1, true);
        startFromThingPress->ReleaseMe();
    }
    // 15. The tablet frame closes in around portrait views.
    if (iPadFrame) {
        Vector3 s = iPadFrame->transform->localScale;
        iPadFrame->transform->localScale = {1.3f, Mathf::Lerp(s.y, hidingIPadFrame ? 1.3f : 0.79f, hidingIPadFrame ? 0.05f : 0.1f), 0};
    }
    // 16-17.
    ShowPendingPoof();
    TakeScreenshotOnKey();
    // Escape on a desktop and the back key on Android go back one step: out of the
    // open app, then the phone away, and only then the back button of the close-up.
    if (Input::GetKeyDown("escape") || Input::GetKeyDown("ac back")) {
        PhonePartner* phone = phoneScript();
        if (!(phone && phone->GoBack()) && backBtn && backBtn->activeInHierarchy() && !actionsLocked) HideDetail();
    }
}

void Nurse::ReadTouchPosition() {
    if (!Input::touchSupported) {
        Vector3 m = Input::mousePosition();
        touchPos = Vector2{m.x, m.y} - touchDelta;
    } else if (Input::touchCount() > 0) {
        touchPos = Input::GetTouch(0).position - touchDelta;
    }
}

void Nurse::ReadTouchPhase() {
    auto movedOrTapEnds = [] {
        touchPhase = "moved";
        if (Vector2::Distance(touchPos, touchStart) * screenF > 0.3f) beingTap = false;
    };
    if (Input::touchSupported) {
        touchPhase = "none";
        if (Input::touchCount() == 0) return;
        Touch t = Input::GetTouch(0);
        if (t.phase == TouchPhase::Began) {
            touchPhase = "began";
            // A touch of its own: the correction of one that never ended (cancelled) does not carry over.
            touchPos = t.position;
            touchStart = touchPosOld = touchPos;
            touchDelta = {};
            beingTap = true;
        } else if (t.phase == TouchPhase::Ended) {
            touchPhase = "ended";
            touchDelta = {};
        } else {
            // The first movement reports the start position, so the finger's first jump never shows.
            if (t.phase == TouchPhase::Moved && touchDelta.sqrMagnitude() < 1e-10f) {
                touchDelta = touchPos - touchStart;
                touchPos -= touchDelta;
                Debugger::Write("touchDelta " + std::to_string(touchDelta.x) + ", " + std::to_string(touchDelta.y));
            }
            movedOrTapEnds();
        }
        return;
    }
    touchPhase = "none";
    if (Input::GetMouseButton(0)) movedOrTapEnds();
    if (Input::GetMouseButtonDown(0)) {
        touchPhase = "began";
        touchStart = touchPosOld = touchPos;
        beingTap = true;
    }
    if (Input::GetMouseButtonUp(0)) touchPhase = "ended";
}

bool Nurse::OnVisiblePlane(GameObject* o) const {
    if (o->layer == 0 && detailLayer == 0)
        return std::fabs(Mathf::DeltaAngle(o->transform->eulerAngles().y, 0)) < 1;
    return (o->layer == 8 && detailLayer == 1) || (o->layer == 9 && detailLayer == 2);
}

void Nurse::HitTest() {
    touchingEmpty = true;
    canStillTurn = true;
    std::vector<Collider2D*> hits;
    if (Camera* cam = Camera::main()) {
        Ray ray = cam->ScreenPointToRay({touchPos.x, touchPos.y, 0});
        hits = Physics2D::RaycastAll(ray.origin, ray.direction);
    }
    Debugger::Write("TOUCH BEGAN");
    for (Collider2D* h : hits) Debugger::Write("> " + h->gameObject()->name);

    auto accept = [] { touchingEmpty = false; };
    auto press = [this](GameObject* button, bool isPhone) {
        canStillTurn = false;
        button->transform->localScale = isPhone ? Vector3{0.95f, 0.95f, 0.95f} : btnScale * 0.95f;
    };
    // Pass 0: app buttons.
    for (Collider2D* h : hits)
        if (auto* ab = h->gameObject()->GetComponent<AppButtonPartner>()) {
            ab->TouchMe();
            canStillTurn = false;
            return accept();
        }
    // Pass 1: interface buttons, app icons and interface things.
    for (Collider2D* h : hits) {
        GameObject* o = h->gameObject();
        if (o == backBtn) { HideDetail(); press(backBtn, false); return accept(); }
        if (o == catBtn) { if (catScript()) catScript()->Toggle(); press(catBtn, false); return accept(); }
        if (o == phoneBtn) { if (phoneScript()) phoneScript()->Toggle(); press(phoneBtn, true); return accept(); }
        if (o == hintBtn && hintBtnSr && hintBtnSr->enabled()) {
            if (hintBtnScript()) hintBtnScript()->Press();
            press(hintBtn, false);
            return accept();
        }
        auto* icon = o->GetComponent<AppIconPartner>();
        auto* ts = o->GetComponent<ThingScript>();
        bool uiThing = ts && ts->ownLayer == -1;
        if (icon) icon->TouchMe();
        if (uiThing) beganTouchOnThingScript = ts;
        if (icon || uiThing) {
            canStillTurn = false;
            return accept();
        }
    }
    // Pass 2: the cat and the phone.
    for (Collider2D* h : hits) {
        auto* cat = h->gameObject()->GetComponent<CatPartner>();
        auto* phone = h->gameObject()->GetComponent<PhonePartner>();
        if (cat) cat->TouchMe();
        if (phone) phone->TouchMe();
        if (cat || phone) {
            canStillTurn = false;
            return accept();
        }
    }
    // Pass 3: an enabled sticker on the visible plane comes before anything else there.
    auto touchableThing = [](GameObject* o) -> ThingScript* {
        auto* ts = o->GetComponent<ThingScript>();
        return ts && ts->isTouchable ? ts : nullptr;
    };
    auto enabledSprite = [](GameObject* o) {
        auto* sr = o->GetComponent<SpriteRenderer>();
        return sr && sr->enabled();
    };
    for (Collider2D* h : hits) {
        GameObject* o = h->gameObject();
        if (o->name != "sticker" || !enabledSprite(o) || !OnVisiblePlane(o)) continue;
        if (ThingScript* ts = touchableThing(o)) {
            beganTouchOnThingScript = ts;
            return accept();
        }
    }
    // Pass 4: any thing on the visible plane (a disabled sticker never).
    for (Collider2D* h : hits) {
        GameObject* o = h->gameObject();
        if (!OnVisiblePlane(o) || (o->name == "sticker" && !enabledSprite(o))) continue;
        if (ThingScript* ts = touchableThing(o)) {
            beganTouchOnThingScript = ts;
            return accept();
        }
    }
}

void Nurse::ShowRotateArrowsOnEmptyEdges() {
    if (!touchingEmpty || detailLayer != 0 || touchPos.y >= 0.9f * screenSize.y || actionsLocked) return;
    if (touchPos.x > 0.93f * screenSize.x) {
        if (uiRightRotate) uiRightRotate->SetActive(true);
        touchingEmpty = false;
    } else if (touchPos.x < 0.07f * screenSize.x || (catAlwaysThere && touchPos.x < 0.2f * screenSize.x)) {
        if (uiLeftRotate) uiLeftRotate->SetActive(true);
        touchingEmpty = false;
    }
}

void Nurse::EndTouch() {
    touchingEmpty = false;
    if (catBtn) catBtn->transform->localScale = btnScale;
    if (backBtn) backBtn->transform->localScale = btnScale;
    if (hintBtn) hintBtn->transform->localScale = btnScale;
    if (phoneBtn) phoneBtn->transform->localScale = {1, 1, 1};
    if (uiLeftRotate && uiLeftRotate->activeSelf() && !turningRoom) roomAt += 90;
    else if (uiRightRotate && uiRightRotate->activeSelf() && !turningRoom) roomAt -= 90;
    if (uiLeftRotate) uiLeftRotate->SetActive(false);
    if (uiRightRotate) uiRightRotate->SetActive(false);
}

int Nurse::ViewLayerOf(GameObject* o) { return o->layer == 9 ? 2 : o->layer == 8 ? 1 : 0; }

void Nurse::LetGoOfThingOffTop() {
    ThingScript* held = beganTouchOnThingScript;
    if (!held || held->ownLayer < 0 || ViewLayerOf(held->gameObject()) == detailLayer) return;
    // The view under the finger closed (the back key) or another opened over it:
    // the thing is no longer under the finger. Like a drag that turns the room, it
    // gets no release, so lifting the finger opens nothing over the room.
    held->touchPhase = "";
    beganTouchOnThingScript = nullptr;
}

void Nurse::HandOverToThing() {
    if (!beganTouchOnThingScript) return;
    if (touchPhase == "began") {
        beganTouchOnThingScript->TouchMe();
    } else if (touchPhase == "ended") {
        ThingScript* thing = beganTouchOnThingScript;
        if (beingTap) ShowDetail(thing, thing->ownLayer + 1);
        thing->ReleaseMe();
        beganTouchOnThingScript = nullptr;
    }
}
