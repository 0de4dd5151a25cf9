/*
 * Runs both close-ups on the same four saved angles. The oven turns touches into new angles, while
 * the photo only draws them, so a change made at one view appears at the other. Start and each tap
 * end in DoCheck, which compares the angles with the solution and, on the photo, sets its state
 * and moves the sticker. Progress is written out when the component is disabled.
 */
#include "puzzles/bonus_controller.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/camera.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/progress/room_object_controller.hpp"

REGISTER_COMPONENT(BonusController, ExecutionOrder::Default);

namespace {
constexpr float kEase = 0.2f;  // an idle knob's share of the way to its angle each frame
constexpr const char* kKnobSound = "oven_knob";

float ZOf(const Transform* t) { return t->localEulerAngles().z; }
// Only z changes; the object's tilt about x and y is kept.
void SetZ(Transform* t, float degrees) {
    Vector3 e = t->localEulerAngles();
    e.z = degrees;
    t->SetLocalEulerAngles(e);
}

// For --print-state: the open close-up's knobs or eyes as drawn, and the sticker.
const bool reportAdded = [] {
    // Registration happens while this constant is initialized; its value serves no other purpose.
    // The report stays null when no close-up is active.
    Statics::AddReport("BonusController", [](nlohmann::json& j) {
        j = nullptr;
        if (!World::exists()) return;
        for (BonusController* b : World::current().FindObjectsOfType<BonusController>(false)) {
            nlohmann::json angles = nlohmann::json::array();
            if (b->isBackofen) {
                // DeltaAngle brings angles into the half turn either side of 0, so the solved -90,
                // -90, -270, -270 is reported as -90, -90, 90, 90.
                for (const Ref<ThingScript>& k : b->knobs)
                    if (k) angles.push_back(std::lround(Mathf::DeltaAngle(0, ZOf(k->transform()))));
            } else {
                for (const Ref<GameObject>& e : b->eyes)
                    if (e) angles.push_back(std::lround(Mathf::DeltaAngle(0, ZOf(e->transform))));
            }
            bool stickerShown = b->bonusSticker && b->bonusSticker->transform->localPosition.y < b->kStickerAwayY;
            j = {{"view", b->isBackofen ? "backofen" : "paarfoto"},
                 {b->isBackofen ? "knobs" : "eyes", angles},
                 {"victory", b->victory},
                 {"stickerShown", !b->isBackofen && stickerShown}};
        }
    });
    // The room's oven knobs and the eyes on its photo, as the room restore turned them.
    auto roomAngles = [](std::vector<Ref<GameObject>> RoomObjectController::*objects) {
        // The member pointer is captured by value because the report runs long after this call has
        // returned.
        return [objects](nlohmann::json& j) {
            j = nlohmann::json::array();
            auto* room = World::exists() ? World::current().FindObjectOfType<RoomObjectController>(true) : nullptr;
            if (!room) return;
            for (const Ref<GameObject>& o : room->*objects)
                if (o) j.push_back(std::lround(Mathf::DeltaAngle(0, ZOf(o->transform))));
        };
    };
    Statics::AddReport("BonusController.roomKnobs", roomAngles(&RoomObjectController::backofenKnobs));
    Statics::AddReport("BonusController.roomEyes", roomAngles(&RoomObjectController::paarfotoEyes));
    return true;
}();
}  // namespace

void BonusController::fields(FieldVisitor& f) {
    f("isBackofen", isBackofen);
    f("knobs", knobs);
    f("roomKnobs", roomKnobs);
    f("eyes", eyes);
    f("photo", photo);
    f("bonusSticker", bonusSticker);
    f.State("victory", victory);
}

bool BonusController::Check() { return SolvedRules::KnobsShowTheBonus(); }

// Results use the same four values as the solution, since Check compares numbers and not
// directions: 80 becomes -270, never the equivalent 90. Likewise 200 becomes -180, and 230 becomes
// -90, as does -60.
int BonusController::SnappedQuarter(float a) {
    if (a < -45) return -90;
    if (a < 45) return 0;
    if (a < 135) return -270;
    if (a < 225) return -180;
    return -90;
}

// The remainder keeps the sign of a negative number, so the angles stay in 0 to -270: -180 gives
// -270, and -270 gives -360, which wraps to 0.
int BonusController::TurnedByTap(int angle) { return (angle - 90) % 360; }

void BonusController::Start() {
    if (isBackofen) {
        for (size_t i = 0; i < knobs.size() && i < Progress::eyeRotations.size(); ++i)
            if (knobs[i]) SetZ(knobs[i]->transform(), float(Progress::eyeRotations[i]));
    } else if (!eyes.empty() && eyes[0] && eyes[0]->transform->parent()) {
        // The photo must be found before SetRotationsNow, whose check sets its state.
        photo = eyes[0]->transform->parent()->gameObject()->GetComponent<ThingScript>();
    }
    SetRotationsNow();
}

void BonusController::SetRotationsNow() {
    for (size_t i = 0; i < Progress::eyeRotations.size(); ++i) {
        float a = float(Progress::eyeRotations[i]);
        if (isBackofen && i < knobs.size() && knobs[i]) SetZ(knobs[i]->transform(), a);
        if (!isBackofen && i < eyes.size() && eyes[i]) SetZ(eyes[i]->transform, a);
    }
    DoCheck();
}

// On the oven only the victory flag is updated; the photo state and sticker belong to the other
// view.
void BonusController::DoCheck() {
    victory = Check();
    if (isBackofen) return;
    if (photo) photo->SetState(victory ? 1 : 0);
    if (bonusSticker)
        bonusSticker->transform->localPosition = victory ? Vector3{kStickerX, kStickerY, 0} : Vector3{0, kStickerAwayY, 0};
}

void BonusController::Update() {
    // One flag is shared by all knobs, so the check runs once, after every angle of this frame is
    // settled.
    bool tapped = false;
    for (size_t i = 0; i < Progress::eyeRotations.size(); ++i) {
        if (isBackofen) TurnKnob(int(i), tapped);
        else if (i < eyes.size() && eyes[i]) SetZ(eyes[i]->transform, float(Progress::eyeRotations[i]));
    }
    if (tapped) DoCheck();
}

void BonusController::TurnKnob(int i, bool& tapped) {
    ThingScript* knob = size_t(i) < knobs.size() ? knobs[size_t(i)].get() : nullptr;
    if (!knob) return;
    Transform* t = knob->transform();
    int& saved = Progress::eyeRotations[size_t(i)];
    const std::string& phase = knob->touchPhase;
    // Remembers the quarter at the start of the touch, so a drag makes no sound until the knob
    // enters a different one.
    if (phase == "began") clickedAt_[i] = saved;
    // While the touch still counts as a tap, small movements leave the knob alone, so a tap and a
    // drag never both turn it.
    if (phase == "moved" && !Nurse::beingTap) {
        // The knob points at the finger, taken at the knob's depth from the camera.
        Vector3 at = t->position();
        Camera* cam = Camera::main();
        float depth = cam ? at.z - cam->transform()->position().z : at.z;
        Vector3 finger = cam ? cam->ScreenToWorldPoint({Nurse::touchPos.x, Nurse::touchPos.y, depth})
                             : Vector3{Nurse::touchPos.x, Nurse::touchPos.y, depth};
        // The 90 makes a finger straight above the knob give 0: atan2 is -90 there. To the right
        // it is 180, so a is 270 and the saved quarter -90. The range is -90 to 270, as
        // SnappedQuarter expects.
        float a = 90 + Mathf::Rad2Deg * std::atan2(at.y - finger.y, at.x - finger.x);
        Log::Debug("BONUS", "knob " + std::to_string(i) + " at " + std::to_string(a));
        SetZ(t, a);
        // The knob is drawn exactly at the finger's angle but saved as a quarter; it settles there
        // once the drag is over.
        saved = SnappedQuarter(a);
        if (saved != clickedAt_[i]) {
            // A click for each quarter the knob is turned into.
            Nurse::MakeSound(kKnobSound);
            clickedAt_[i] = saved;
        }
        // Leaving here skips the easing below, which would pull the knob away from the finger.
        return;
    }
    if (phase == "ended" && Nurse::beingTap) {
        saved = TurnedByTap(saved);
        tapped = true;
    }
    // Each frame covers a fifth of the remaining way, by the shorter direction: from 0 towards -90
    // the knob goes to -18, then -32.4. A tap therefore changes the saved angle at once and the
    // picture gradually.
    if (phase != "moved") SetZ(t, Mathf::LerpAngle(ZOf(t), float(saved), kEase));
}

void BonusController::OnDisable() {
    // Turning knobs saves nothing by itself: the angles are kept when the view closes.
    Progress::Save();
}
