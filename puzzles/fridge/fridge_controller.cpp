#include "puzzles/fridge/fridge_controller.hpp"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/statics.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/cat_partner.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/things/aufklapp_script.hpp"
#include "frame/things/thing_script.hpp"
#include "puzzles/fridge/fridge_state.hpp"

REGISTER_COMPONENT(FridgeController, ExecutionOrder::Default);

namespace {
constexpr float kHandleDragged = 15;  // degrees the handle tilts under the finger
constexpr float kHandleEase = 0.2f;
constexpr float kHumEase = 0.3f;
constexpr float kBottleDrop = 0.2f;   // the bottle slumps into the toast's empty place
constexpr float kBottleTilt = 10;

// Acts only on a change, so a call in every frame leaves an object that already matches alone.
void Show(GameObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

void SetZ(GameObject* o, float degrees) {
    if (!o) return;
    Vector3 e = o->transform->localEulerAngles();
    e.z = degrees;
    o->transform->SetLocalEulerAngles(e);
}

// The fridge's state for --print-state, so a replayed visit can be checked.
const bool reportsRegistered = [] {
    Statics::AddReport("FridgeController.state", [](nlohmann::json& j) {
        j = {{"temperature", Progress::fridgeTemperature},
             {"hot", FridgeState::IsHot()},
             {"cold", FridgeState::IsCold()},
             {"appleIceThere", Progress::appleIceThere},
             {"offsets", Progress::temperatronOffsets},
             {"catTemp", CatPartner::temp},
             {"catTempActiveF", CatPartner::tempActiveF},
             {"viewOpen", World::current().FindObjectOfType<FridgeController>() != nullptr}};
        // What the open fridge shows, so a restart can be checked against the saved state.
        if (FridgeController* view = World::current().FindObjectOfType<FridgeController>()) {
            auto shown = [](GameObject* o) { return o != nullptr && o->activeSelf(); };
            j["iceShown"] = shown(view->appleIce);
            j["fliesShown"] = shown(view->appleFlies);
            j["appleShown"] = shown(view->apple);
            j["hotFrameShown"] = shown(view->hotFrame);
            j["coldFrameShown"] = shown(view->coldFrame);
        }
    });
    return true;
}();
}  // namespace

void FridgeController::fields(FieldVisitor& f) {
    f("doorAufklappScript", doorAufklappScript);
    f.State("doorThing", doorThing);
    f.State("doorHandle", doorHandle);
    f("tempNeedleSmall", tempNeedleSmall);
    f("hotFrame", hotFrame);
    f("coldFrame", coldFrame);
    f("apple", apple);
    f("appleIce", appleIce);
    f("appleFlies", appleFlies);
    f("appleWater", appleWater);
    f("toast", toast);
    f("senf", senf);
    f.State("senfStart", senfStart);
    f.State("audioSource", audioSource);
}

void FridgeController::Start() {
    if (doorAufklappScript) {
        GameObject* door = doorAufklappScript->gameObject();
        doorThing = door->GetComponent<ThingScript>();
        if (door->transform->childCount() > 0) doorHandle = door->transform->GetChild(0)->gameObject();
    } else {
        Log::Warn("FRIDGE", "the fridge view '" + gameObject()->name + "' has no door");
    }
    // The bottle's resting place is noted before ShowInside can move it.
    if (senf) senfStart = {senf->transform->localPosition.x, senf->transform->localPosition.y};
    audioSource = gameObject()->GetComponent<AudioSource>();
    if (audioSource) audioSource->volume = 0;
}

void FridgeController::Update() {
    TiltHandle();
    // The cat feels the cold air as far as the door lets it out.
    float angle = doorAufklappScript ? doorAufklappScript->actualAngle : 0.0f;
    CatPartner::tempActiveF = Mathf::Clamp01(angle / 180.0f);
    CatPartner::temp = 1 - FridgeState::Temperature();
    // With the temperatron or the apple open on top, the fridge waits: the melt is
    // seen only in the fridge itself.
    if (Nurse::detailLayer == 1) ShowInside();
    Hum();
}

void FridgeController::TiltHandle() {
    if (!doorHandle) return;
    bool dragged = doorThing && doorThing->touchPhase == "moved";
    float z = doorHandle->transform->localEulerAngles().z;
    // LerpAngle takes the short way round, so a reading just below 360 eases to 0 without a full
    // turn. From rest, a drag tilts the handle 3 degrees, then 5.4.
    SetZ(doorHandle, Mathf::LerpAngle(z, dragged ? kHandleDragged : 0.0f, kHandleEase));
}

void FridgeController::ShowInside() {
    float c = FridgeState::Temperature();
    SetZ(tempNeedleSmall, 180 * c);
    Show(hotFrame, false);
    Show(coldFrame, false);
    if (FridgeState::IsHot()) Show(hotFrame, true);
    if (FridgeState::IsCold()) Show(coldFrame, true);

    bool appleGone = FridgeState::AppleGone();
    if (Progress::appleIceThere) {
        Show(appleFlies, false);
        if (c > 0) {
            Show(appleIce, true);
            Show(appleWater, false);
        } else {
            Show(appleIce, false);
            Show(appleWater, true);
            Progress::appleIceThere = false;
            Progress::Save();
        }
    } else {
        Show(appleIce, false);
        Show(appleFlies, !FridgeState::IsCold() && !appleGone);
    }
    Show(apple, !appleGone);
    // What a tap on the apple says follows what it sits in: ice, live flies or dead ones.
    if (ThingScript* t = apple ? apple->GetComponent<ThingScript>() : nullptr)
        t->SetState(Progress::appleIceThere ? 0 : FridgeState::IsCold() ? 2 : 1);

    if (FridgeState::ToastGone()) {
        Show(toast, false);
        if (senf) {
            senf->transform->localPosition.x = senfStart.x;
            senf->transform->localPosition.y = senfStart.y - kBottleDrop;
            SetZ(senf, kBottleTilt);
        }
    } else {
        Show(toast, true);
        if (senf) {
            senf->transform->localPosition.x = senfStart.x;
            senf->transform->localPosition.y = senfStart.y;
            SetZ(senf, 0);
        }
    }
}

void FridgeController::Hum() {
    if (!audioSource) return;
    float goal = 0;
    if (Nurse::detailLayer == 1) goal = 0.5f * CatPartner::tempActiveF;
    else if (Nurse::detailLayer == 2) goal = 1;
    audioSource->volume += (goal - audioSource->volume) * kHumEase;
}

void FridgeController::OnDisable() {
    // The view is gone (closed, or replaced by another one): the apple has left for good.
    if (FridgeState::AppleGone()) PhonePartner::iWantToUnlockPurrapedia = FridgeState::kLaborbedingungen;
}
