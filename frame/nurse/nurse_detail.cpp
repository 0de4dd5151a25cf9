// Close-up views in two layers: opening with a growing circular mask from the
// tapped spot, the button rules of each view, and closing with the back button.
#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "engine/ui/text_view.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/cat_partner.hpp"
#include "frame/partners/hint_partner.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/partners/story_partner.hpp"
#include "frame/things/detail_info.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/room_object_controller.hpp"

namespace {
// Progress per AnimateMask call, so a full opening or closing takes about thirty calls, whatever
// time they take. Its sign gives the direction: positive opens, negative closes.
constexpr float kMaskStep = 1.0f / 30.0f;

void SetLayerRecursively(GameObject* o, int layer) {
    o->layer = layer;
    for (Transform* c : o->transform->children()) SetLayerRecursively(c->gameObject(), layer);
}

// A direct link wins over a name. The result is null when the thing has neither or when loading
// fails, so callers must check it. A loaded template is stored in linksTo, which is why callers
// finish with ForgetLoadedByName.
GameObject* LoadByName(ThingScript* t) {
    if (!t->linksTo && !t->linksToAsName.empty()) {
        Log::Debug("FRAME", "load linksTo from Resources");
        try {
            t->linksTo = Resources::LoadTemplate("Details/" + t->linksToAsName);
        } catch (const SceneError& e) {
            // A broken close-up opens nothing; the game goes on.
            Log::Error("FRAME", std::string("cannot open the close-up: ") + e.what());
            return nullptr;
        }
    }
    return t->linksTo;
}

// LoadByName skips loading while linksTo is set, so the pointer has to be cleared here. A thing
// with only a direct link keeps it, having no name to find it by again.
void ForgetLoadedByName(ThingScript* t) {
    // A template loaded by name is loaded afresh on every opening.
    if (!t->linksToAsName.empty()) t->linksTo = nullptr;
}
}  // namespace

// Accepts null, so callers can pass a view or template that may not exist and test only the
// result.
DetailInfo* Nurse::InfoOf(GameObject* o) const { return o ? o->GetComponent<DetailInfo>() : nullptr; }

void Nurse::PrepareCopy(GameObject* copy) {
    for (SpriteRenderer* sr : copy->GetComponentsInChildren<SpriteRenderer>(true))
        sr->maskInteraction = MaskInteraction::VisibleInsideMask;
    // Its texts too: a close-up's words must not stand outside the growing circle.
    for (TextView* tv : copy->GetComponentsInChildren<TextView>(true)) tv->maskInteraction = MaskInteraction::VisibleInsideMask;
    copy->transform->localPosition = {};
    if (Transform* bg = copy->transform->Find("bg"))
        if (auto* sr = bg->gameObject()->GetComponent<SpriteRenderer>()) sr->SetEnabled(true);
    if (Transform* bgc = copy->transform->Find("bgc")) bgc->localScale = {100, 100, 100};
    copy->SetActive(true);
}

void Nurse::ShowDetail(ThingScript* thisScript, int toLayer) {
    openedView_ = false;
    if (!thisScript) return;
    GameObject* tmpl = LoadByName(thisScript);
    if (tmpl) {
        if (thisScript->dependsOnState && thisScript->dependsOnState->state == 0 && time != 1) {
            Log::Debug("FRAME", "depending on another state!");
            return;
        }
        Vibrate("selection");
        if (backBtn) backBtn->SetActive(true);
        SetBackBtnLook(nullptr, false);
        if (hintBtn) {
            hintBtn->transform->localRotation = Quaternion::identity();
            hintBtn->transform->localPosition = HintBtnHome();
        }
        if (toLayer == 1 || toLayer == 2) {
            bool first = toLayer == 1;
            GameObject* group = first ? detailGroup : detail2Group;
            GameObject* mask = first ? detailGroupMask : detail2GroupMask;
            Ref<GameObject>& active = first ? activeDetail : activeDetail2;
            detailLayer = toLayer;
            (first ? detailStep : detail2Step) = kMaskStep;
            isAnimatingMask = true;
            Vector3 at = thisScript->transform()->position();
            (first ? detailGroupTouchStart : detail2GroupTouchStart) = {at.x, at.y};
            // A new first-layer view replaces the whole stack: a second-layer view
            // left open would cover it and take its touches.
            if (first && detail2Group && detail2Group->activeSelf()) {
                detail2Step = 0;
                detail2GroupMaskF = 0;
                detail2Group->SetActive(false);
            }
            if (active) {
                Log::Debug("FRAME", first ? "destroy old activeDetail" : "destroy old activeDetail2");
                Destroy(active);
                active = nullptr;
            }
            if (group) {
                // Copied straight into the group, so its things know their layer when they wake.
                GameObject* copy = Instantiate(tmpl, group->transform, false);
                copy->name = tmpl->name;
                SetLayerRecursively(group, first ? 8 : 9);
                PrepareCopy(copy);
                group->SetActive(true);
                if (!first) copy->transform->SetPosition(tmpl->transform->position());
                if (mask) mask->transform->localScale = {0, 0, 0};
                if (first) copy->transform->localPosition = {};
                DetailInfo* info = InfoOf(copy);
                if (!info) info = copy->AddComponent<DetailInfo>();
                info->originalObject = tmpl;
                active = copy;
                openedView_ = true;
            }
        }
        ApplyButtonRules(tmpl, toLayer);
        // Nothing opened and nothing open: a back button would lead nowhere.
        if (!openedView_ && detailLayer == 0 && backBtn) backBtn->SetActive(false);
    }
    if (tmpl) {
        if (auto* story = Partners::Get<StoryPartner>()) story->ChangePhaseNow(thisScript->triggersPhase);
        if (hintBtnScript()) hintBtnScript()->UpdateButton(false);
    }
    ForgetLoadedByName(thisScript);
}

void Nurse::ApplyButtonRules(GameObject* tmpl, int toLayer) {
    DetailInfo* info = InfoOf(tmpl);
    hidingIPadFrame = false;
    bool portraitOnPhone = false;
    GameObject* group = toLayer == 1 ? detailGroup : toLayer == 2 ? detail2Group : nullptr;
    auto placeGroupAtX = [&](float x) {
        if (!group || !detailGroup) return;
        Vector3 d = detailGroup->transform->position();
        group->transform->SetPosition({x, d.y, d.z});
    };
    float roomX = room ? room->transform->position().x : 0;
    if (info) {
        if (!info->landscapeMode) {
            hidingIPadFrame = true;
            portraitOnPhone = iPadOne < 1;
        }
        if (info->hasCatParts && catScript()) catScript()->ColorForeignParts();
        if (!info->catShown) {
            if (catScript()) catScript()->Hide(false);
            Camera* cam = Camera::main();
            placeGroupAtX(cam ? cam->transform()->position().x : 0);
        } else {
            placeGroupAtX(roomX + (catAlwaysThere ? 0 : info->roomForCat));
        }
    } else {
        placeGroupAtX(roomX);
    }
    bool catBtnActive = !info || info->catBtnActive, phoneBtnActive = !info || info->phoneBtnActive;
    if (catScript()) {
        if (catBtnActive) catScript()->ResetBtn();
        else catScript()->HideBtn();
    }
    if (phoneScript()) {
        if (phoneBtnActive) phoneScript()->ResetBtn();
        else phoneScript()->HideBtn();
    }
    if (info && !info->backBtnActive && backBtn) backBtn->SetActive(false);
    SetBackBtnLook(info, portraitOnPhone);
    if (portraitOnPhone) {
        if (hintBtn) {
            hintBtn->transform->localRotation = Quaternion::AngleAxis(90, f);
            if (catBtn) hintBtn->transform->localPosition = catBtn->transform->localPosition + Vector3{0, 0.2f, 0};
        }
    }
}

void Nurse::SetBackBtnLook(const DetailInfo* view, bool portraitOnPhone) {
    if (!backBtnSr) return;
    bool light = view && !view->backBtnWhite;
    Sprite* white = portraitOnPhone ? backBtnSpriteU : backBtnSpriteNormal;
    Sprite* ink = portraitOnPhone ? backBtnSpriteUDark : backBtnSpriteDark;
    backBtnSr->sprite = light && ink ? ink : white;
    backBtnSr->color = Color::white();
}

void Nurse::ShowDetail(ThingScript* thisScript, int toLayer, bool quick) {
    ShowDetail(thisScript, toLayer);
    if (!thisScript) return;
    // Only a view that opened is shown at full size at once; otherwise the next
    // view of that layer would start fully open and skip its growing circle.
    if (quick && openedView_) {
        // The step stays positive, so the next AnimateMask call clamps the progress at 1 and does
        // the usual finishing work, such as clearing isAnimatingMask. The scale of 100 is the one
        // a finished opening ends with.
        if (toLayer == 2) {
            detail2GroupMaskF = 1;
            if (detail2GroupMask) detail2GroupMask->transform->localScale = {100, 100, 100};
        } else if (toLayer == 1) {
            detailGroupMaskF = 1;
            if (detailGroupMask) detailGroupMask->transform->localScale = {100, 100, 100};
        }
    }
    // The first call has already dropped a template loaded by name, so it is loaded again to read
    // its info and dropped once more below.
    GameObject* tmpl = LoadByName(thisScript);
    if (DetailInfo* info = InfoOf(tmpl); info && !info->catShown && catScript()) catScript()->Hide(true);
    ForgetLoadedByName(thisScript);
}

void Nurse::HideDetail() {
    if (catScript()) {
        Transform* tongue = catScript()->tongueImg();
        if (tongue && std::fabs(tongue->lossyScale().x) > 0.01f) {
            Log::Debug("FRAME", "nicht beim fressen");
            return;
        }
    }
    hidingIPadFrame = false;
    if (catScript()) catScript()->available = true;
    bool backInTheRoom = false;
    if (detailLayer == 2) {
        detail2Step = -kMaskStep;
        isAnimatingMask = true;
        if (detailGroup && detailGroup->activeSelf()) {
            detailLayer = 1;
        } else {
            detailLayer = 0;
            if (backBtn) backBtn->SetActive(false);
        }
        // Closing the first layer as well does everything that closing needs, the room's
        // new look last: what that look starts (the end mirror's story phase) must not be
        // cleared again by this closing.
        if (DetailInfo* info = InfoOf(activeDetail2); info && info->goBackCompletely && detailLayer == 1) {
            HideDetail();
            return;
        }
    } else if (detailLayer == 1) {
        detailStep = -kMaskStep;
        detailLayer = 0;
        isAnimatingMask = true;
        if (backBtn) backBtn->SetActive(false);
        if (catAlwaysThere && StoryPartner::phase != "dontShowCat" && catScript()) catScript()->Show();
        backInTheRoom = true;
    }
    PlaceHintBtnAfterClosing();
    if (auto* story = Partners::Get<StoryPartner>()) story->ChangePhaseNow("");
    if (catScript()) catScript()->ResetBtn();
    if (phoneScript()) phoneScript()->ResetBtn();
    if (hintBtnScript()) hintBtnScript()->UpdateButton(false);
    // The room takes over what the view changed only now: what it shows may start
    // something of its own (the end mirror, once the hammer is ordered, starts the
    // ending's story phase and hides the cat button), which the closing must not undo.
    if (backInTheRoom && roomObjectController) roomObjectController->UpdateObjects();
}

// A missing phone group or back button counts as 0 for its coordinate.
Vector3 Nurse::HintBtnHome() const {
    Transform* phoneGroup = phoneBtn ? phoneBtn->transform->parent() : nullptr;
    return {phoneGroup ? phoneGroup->localPosition.x : 0, backBtn ? backBtn->transform->localPosition.y : 0, 0};
}

void Nurse::PlaceHintBtnAfterClosing() {
    if (!hintBtn) return;
    // A portrait view on a phone turned the button and parked it above the cat button;
    // once that view is gone it must not stay there until the next view opens. The view
    // left open decides: parked again only when it is itself a portrait one.
    DetailInfo* stillOpen = detailLayer >= 1 ? InfoOf(detailLayer == 2 ? activeDetail2 : activeDetail) : nullptr;
    if (stillOpen && !stillOpen->landscapeMode && iPadOne < 1) {
        hintBtn->transform->localRotation = Quaternion::AngleAxis(90, f);
        if (catBtn) hintBtn->transform->localPosition = catBtn->transform->localPosition + Vector3{0, 0.2f, 0};
        return;
    }
    hintBtn->transform->localRotation = Quaternion::identity();
    hintBtn->transform->localPosition = HintBtnHome();
}

// Moves one layer's opening or closing on by a single step. step and F are references to the
// members of the chosen layer, so both layers share this code; a step of 0 means the layer is at
// rest.
void Nurse::AnimateMask(int layer) {
    bool first = layer == 1;
    float& step = first ? detailStep : detail2Step;
    if (step == 0) return;
    float& F = first ? detailGroupMaskF : detail2GroupMaskF;
    GameObject* mask = first ? detailGroupMask : detail2GroupMask;
    GameObject* group = first ? detailGroup : detail2Group;
    GameObject* copy = first ? activeDetail : activeDetail2;
    Vector2 start = first ? detailGroupTouchStart : detail2GroupTouchStart;

    // Clamping makes the progress land exactly on 0 or 1, which the end tests below rely on.
    F = Mathf::Clamp01(F + step);
    // Eases in and out: with the default maximum of 3.5, a progress of 0.5 gives a scale of 1.75.
    // The maximum must not be zero, as it is a divisor below.
    float s = Mathf::SmoothStep(0, detailGroupMaskMaxScale, F);
    if (mask) mask->transform->localScale = {s, s, s};
    if (copy) {
        // The content grows far less than the circle: from 0.85 at the start through 0.925 at half
        // scale to 1.
        float c = Mathf::Lerp(s / detailGroupMaskMaxScale, 1, 0.85f);
        copy->transform->localScale = {c, c, c};
    }
    // Runs only while opening; when closing, the circle shrinks where it stands.
    if (step > 0 && group) {
        // The circle travels from the tapped spot to the centre; the content starts half way.
        Vector3 g = group->transform->localPosition;
        if (mask)
            mask->transform->localPosition = {Mathf::SmoothStep(start.x - g.x, 0, F), Mathf::SmoothStep(start.y - g.y, 0, F), 0};
        // With a start x of 3 the content begins at 1.5, because its progress runs from 0.5 to 1,
        // and ends at 0.
        if (copy)
            copy->transform->localPosition = {Mathf::SmoothStep(start.x, 0, 0.5f + 0.5f * F),
                                              Mathf::SmoothStep(start.y, 0, 0.5f + 0.5f * F), 0};
    }
    // Only the first layer fades the darkness. The alpha is 1 - 2F: 1 at the start, 0.5 at a
    // quarter, 0 at half way, so it is gone well before the view is fully open and returns in the
    // second half of closing.
    if (first)
        for (SpriteRenderer* sr : darknessObjects)
            if (sr && Mathf::DeltaAngle(sr->transform()->eulerAngles().y, 0) < 0.1f)
                sr->color = Color(1, 1, 1, 2 * (1 - F) - 1);
    if (F >= 1) {
        step = 0;
        if (mask) {
            // Jumps far past the animated maximum so the circle's edge no longer cuts into the
            // open view. The first closing step brings it back to the animated size.
            mask->transform->localScale = {100, 100, 100};
            mask->transform->localPosition = {};
        }
        if (copy) copy->transform->localPosition = {};
        isAnimatingMask = false;
    }
    if (F <= 0) {
        step = 0;
        // Switched off only now, so the shrinking stays visible to the end. The copy itself
        // remains until the layer is opened again.
        if (group) group->SetActive(false);
        isAnimatingMask = false;
    }
}
