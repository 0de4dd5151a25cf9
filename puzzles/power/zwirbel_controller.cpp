/*
 * Decides each frame which of two draggable plugs feeds from the one outlet, keeping the answer in
 * the saved flags Progress::zwirbelPowered and Progress::tvPowered, from which the looks and the
 * darkness follow. Update first corrects the tongue where the drag left it (spring back, lower
 * limit, scrolling view) and then tests touch and contact, so a change of power rests on the
 * corrected place. The TV plug is handled after that. Start reads the resting places from the
 * scene; the copy of the eyes it makes is dropped on disable or destroy.
 */
#include "puzzles/power/zwirbel_controller.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/math/random.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/things/drag_script.hpp"
#include "frame/things/thing_script.hpp"
#include "frame/things/unmasked_copy.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/progress/room_object_controller.hpp"

// After the drag components, so the tongue and the plug have moved with the finger
// before they are held back, and the view follows where they ended up.
REGISTER_COMPONENT(ZwirbelController, ExecutionOrder::Late);

namespace {
const char* const kArticle = "zwirbel";
// How far the tongue reaches: not quite to the outlet while the TV's plug sits in it.
constexpr float kShortOfTheOutlet = 1.3f, kPastTheOutlet = 3.3f;
// Each is the share of the remaining way covered in one frame, not per second: at 0.12 a tongue 5
// units from rest is 4.4 away one frame later.
constexpr float kTongueBack = 0.12f, kViewFollow = 0.08f, kPlugBack = 0.1f;
constexpr float kPlugCatches = 0.5f;
const Vector2 kPlugLiesAt{3, -2};  // where the pulled plug lies, from its socket
constexpr float kDarkStep = 0.04f, kFlickerStep = 1.0f / 60;
constexpr int kFlickerEvery = 5;
// The room's outlet opens this view too: it then starts scrolled down to the outlet.
const char* const kRoomOutletPath = "room/wall living/steckdose";

// An empty phase means no touch. A null thing gives false, so callers may use the pointer once one
// of these three has said yes.
bool Touched(const ThingScript* t) { return t && !t->touchPhase.empty(); }
bool Began(const ThingScript* t) { return t && t->touchPhase == "began"; }
bool Moved(const ThingScript* t) { return t && t->touchPhase == "moved"; }

Vector2 Local2(const Component* c) {
    const Vector3 p = c->transform()->localPosition;
    return {p.x, p.y};
}

void SetZ(Transform* t, float degrees) {
    Vector3 e = t->localEulerAngles();
    e.z = degrees;
    t->SetLocalEulerAngles(e);
}

// For --print-state: the power, the plug, the darkness and the tongue's reach.
const bool reportsAdded = [] {
    Statics::AddReport("ZwirbelController", [](nlohmann::json& j) {
        j = {{"zwirbelPowered", Progress::zwirbelPowered}, {"tvPowered", Progress::tvPowered}};
        if (!World::exists()) return;
        // The room's night veil and the darkness over its close-ups, as they are now.
        if (auto* room = World::current().FindObjectOfType<RoomObjectController>(true); room && room->darknessRoom)
            j["roomDark"] = room->darknessRoom->activeSelf();
        if (Nurse* nurse = World::current().FindObjectOfType<Nurse>(true); nurse && nurse->darknessMain) {
            j["closeUpDark"] = nurse->darknessMain->activeSelf();
            if (auto* sr = nurse->darknessMain->GetComponent<SpriteRenderer>())
                j["closeUpDarkAlpha"] = std::round(double(sr->color.a) * 100) / 100;
        }
        ZwirbelController* z = World::current().FindObjectOfType<ZwirbelController>();
        if (!z) return;
        auto rounded = [](float v) { return std::round(double(v) * 100) / 100; };
        if (z->tongue) j["tongueY"] = rounded(z->tongue->transform()->localPosition.y);
        if (z->outlet) j["outletY"] = z->outlet->transform->localPosition.y;
        if (z->tvPlug) j["plug"] = {rounded(z->tvPlug->transform()->localPosition.x), rounded(z->tvPlug->transform()->localPosition.y)};
        j["darkFlickerF"] = rounded(z->darkFlickerF);
        j["eyesShine"] = rounded(z->darkF);
    });
    return true;
}();
}  // namespace

void ZwirbelController::fields(FieldVisitor& f) {
    f("rig", rig);
    f("outlet", outlet);
    f("tongue", tongue);
    f.State("tongueDrag", tongueDrag);
    f.State("tongueStart", tongueStart);
    f("kulanz", kulanz);
    f.State("zwirbelPoweredAtTouchStart", zwirbelPoweredAtTouchStart);
    f.State("deactivateCamera", deactivateCamera);
    f("zwirbelOff", zwirbelOff);
    f("zwirbelOn", zwirbelOn);
    f.State("darkF", darkF);
    f.State("darkFlickerF", darkFlickerF);
    f("darknessMain", darknessMain);
    f("darknessAugen", darknessAugen);
    f.State("darknessAugenClone", darknessAugenClone);
    f("tvPlug", tvPlug);
    f.State("tvDrag", tvDrag);
    f.State("tvPlugStart", tvPlugStart);
    f("tvCable1", tvCable1);
    f("tvCable2", tvCable2);
    f.State("tvPoweredAtTouchStart", tvPoweredAtTouchStart);
    f("roomOutlet", roomOutlet);
}

void ZwirbelController::FindPartners() {
    World& world = World::current();
    if (!darknessMain)
        if (Nurse* nurse = world.FindObjectOfType<Nurse>(true)) darknessMain = nurse->darknessMain;
    if (!roomOutlet)
        if (GameObject* o = world.Find(kRoomOutletPath, true)) roomOutlet = o->GetComponent<ThingScript>();
}

// The copy wakes while the finger that opened it still rests on the thing it tapped: by the
// first frame of the view that touch has ended and left no trace.
void ZwirbelController::Awake() {
    FindPartners();
    openedFromOutlet_ = Touched(roomOutlet);
}

void ZwirbelController::Start() {
    FindPartners();
    if (tongue) {
        tongueStart = Local2(tongue);
        tongueDrag = tongue->GetComponent<DragScript>();
    }
    // The copy starts with alpha 0 and stays invisible until Darkness raises darkF. It hangs
    // beside the darkness, so DropEyesCopy has to remove it explicitly.
    if (darknessMain)
        darknessAugenClone = MakeUnmaskedCopy(darknessAugen, darknessMain->transform->parent(), "darknessAugenClone",
                                              Color(1, 1, 1, 0));
    if (tvPlug) {
        tvPlugStart = Local2(tvPlug);
        tvDrag = tvPlug->GetComponent<DragScript>();
    }

    if (openedFromOutlet_) {
        deactivateCamera = true;
        ::Debug("kommt von steckdose");
        // The rig is shifted by the negated height of the outlet: an outlet at y -6 puts the rig
        // at 6. With a resting tongue FollowTongue would scroll back towards 0, hence
        // deactivateCamera.
        if (rig && outlet) {
            Vector3 p = rig->transform->localPosition;
            rig->transform->localPosition = {p.x, -outlet->transform->localPosition.y, 0};
        }
    }
    // Reopened with the tongue plugged in: the chance starts at 1, so the darkness need not
    // flicker in over 60 frames, and the drag stays off until TongueTouch sees a new touch.
    if (Progress::zwirbelPowered) {
        deactivateCamera = true;
        darkFlickerF = 1;
        if (tongue && outlet) {
            Vector3 p = tongue->transform()->localPosition;
            tongue->transform()->localPosition = {p.x, outlet->transform->localPosition.y, 0};
        }
        if (tongueDrag) tongueDrag->SetEnabled(false);
    }
    ShowPowerLook();
    if (!Progress::tvPowered && tvPlug)
        tvPlug->transform()->localPosition = {tvPlugStart.x + kPlugLiesAt.x, tvPlugStart.y + kPlugLiesAt.y, 0};
    CableLooks();
    started_ = true;
}

void ZwirbelController::ShowPowerLook() {
    if (zwirbelOn) zwirbelOn->SetActive(Progress::zwirbelPowered);
    if (zwirbelOff) zwirbelOff->SetActive(!Progress::zwirbelPowered);
}

// The order matters: TongueTouch records how the touch began before PlugInTongue asks for it,
// ShowPowerLook and Darkness come after both to show a change in the same frame, and CableLooks
// follows the plug's last move.
void ZwirbelController::Update() {
    RestTongue();
    LimitTongue();
    FollowTongue();
    TongueTouch();
    PlugInTongue();
    ShowPowerLook();
    Darkness();
    Flicker();
    TvPlugTouch();
    RestTvPlug();
    CableLooks();
}

void ZwirbelController::RestTongue() {
    if (!tongue || Touched(tongue) || Progress::zwirbelPowered) return;
    const Vector2 p = Local2(tongue);
    tongue->transform()->localPosition = {Mathf::Lerp(p.x, tongueStart.x, kTongueBack),
                                          Mathf::Lerp(p.y, tongueStart.y, kTongueBack), 0};
}

// With the TV plugged in, an outlet at y -6 stops the tip at -4.7, too high for PlugInTongue to
// react. With the TV unplugged the tip may go down to -9.3, so it can reach the outlet and pass
// it.
void ZwirbelController::LimitTongue() {
    if (!tongue || !outlet) return;
    const float outletY = outlet->transform->localPosition.y;
    const float lowest = Progress::tvPowered ? outletY + kShortOfTheOutlet : outletY - kPastTheOutlet;
    Vector3& p = tongue->transform()->localPosition;
    p.y = std::max(p.y, lowest);
}

void ZwirbelController::FollowTongue() {
    if (deactivateCamera || !rig || !tongue) return;
    Vector3& view = rig->transform->localPosition;
    const float before = view.y;
    // With kulanz at 1.5, a tip pulled 4 units below its start gives a target of 2.5, and a view
    // at 0 moves 0.2 in this frame. For a pull of up to 1.5 the target is 0.
    const float target = std::max(0.0f, (tongueStart.y - kulanz) - tongue->transform()->localPosition.y);
    view = {0, Mathf::Lerp(view.y, target, kViewFollow), 0};
    // The finger holds the tip where it is on the screen while the view scrolls under it.
    if (Touched(tongue) && !Progress::zwirbelPowered) tongue->transform()->localPosition.y -= view.y - before;
}

// A plugged-in tongue has its drag switched off, so a new touch must switch it on again. The flag
// remembers that this touch pulled the cable out: the tip still sits at the outlet's height, and
// without the flag PlugInTongue would plug it back in within the same frame.
void ZwirbelController::TongueTouch() {
    if (!Began(tongue)) return;
    if (tongueDrag) tongueDrag->SetEnabled(true);
    zwirbelPoweredAtTouchStart = Progress::zwirbelPowered;
    if (Progress::zwirbelPowered) {
        ::Debug("zwirbel aus");
        Progress::zwirbelPowered = false;
        Progress::Save();
        Nurse::MakeSound("zap 1");
    }
}

void ZwirbelController::PlugInTongue() {
    if (!tongue || !outlet || zwirbelPoweredAtTouchStart || Progress::zwirbelPowered) return;
    const float outletY = outlet->transform->localPosition.y;
    Vector3& p = tongue->transform()->localPosition;
    // Reaching or passing the outlet's height is enough; the sideways place is not tested. The
    // drag goes off below so that the finger still down no longer moves the tip.
    if (p.y > outletY) return;
    ::Debug("zwirbel an");
    Progress::zwirbelPowered = true;
    Progress::Save();
    PhonePartner::iWantToUnlockPurrapedia = kArticle;
    Nurse::Poof(outlet->transform->position());
    if (tongueDrag) tongueDrag->SetEnabled(false);
    p = {p.x, outletY, 0};
    Nurse::MakeSound("zap 2");
}

// darkF moves only in frames in which the darkness is switched on, so during the flicker the eyes
// change more slowly than 0.04 a frame. On a detail layer other than 1 they fade even with the
// power on.
void ZwirbelController::Darkness() {
    if (!darknessMain || !darknessMain->activeSelf()) return;
    const bool shine = Nurse::detailLayer == 1 && Progress::zwirbelPowered;
    darkF = Mathf::Clamp01(darkF + (shine ? kDarkStep : -kDarkStep));
    FollowInWorld(darknessAugenClone, darknessAugen);
    if (darknessAugenClone) darknessAugenClone->color = Color(1, 1, 1, darkF);
}

void ZwirbelController::Flicker() {
    if (Nurse::detailLayer != 1) return;
    darkFlickerF = Mathf::Clamp01(darkFlickerF + (Progress::zwirbelPowered ? kFlickerStep : -kFlickerStep));
    // Every fifth frame the darkness is drawn anew: at a chance of 0.25 a draw below 25 shows it.
    // At 0 no draw can, so once the power is off the flicker ends with the darkness off.
    if (darknessMain && Nurse::time % kFlickerEvery == 0)
        darknessMain->SetActive(float(Random::Range(0, 100)) < 100 * darkFlickerF);
}

// The touch that pulls the plug out cannot put it back: it begins at the socket, within
// kPlugCatches, and would be caught at its first move. Plugging in takes a later touch.
void ZwirbelController::TvPlugTouch() {
    if (!tvPlug) return;
    if (Began(tvPlug)) {
        if (tvDrag) tvDrag->SetEnabled(true);
        tvPoweredAtTouchStart = Progress::tvPowered;
        if (Progress::tvPowered) {
            ::Debug("tv ausgesteckt");
            Progress::tvPowered = false;
            Progress::Save();
        }
        return;
    }
    // Only one plug fits the outlet: not the TV's while the portrait drinks from it.
    if (!Moved(tvPlug) || tvPoweredAtTouchStart || Progress::tvPowered || Progress::zwirbelPowered) return;
    if ((Local2(tvPlug) - tvPlugStart).magnitude() >= kPlugCatches) return;
    ::Debug("tv eingesteckt");
    Progress::tvPowered = true;
    Progress::Save();
    if (outlet) Nurse::Poof(outlet->transform->position());
    if (tvDrag) tvDrag->SetEnabled(false);
    tvPlug->transform()->localPosition = {tvPlugStart.x, tvPlugStart.y, 0};
}

void ZwirbelController::RestTvPlug() {
    if (!tvPlug || Touched(tvPlug) || Progress::tvPowered) return;
    const Vector2 p = Local2(tvPlug);
    const Vector2 rest = tvPlugStart + kPlugLiesAt;
    tvPlug->transform()->localPosition = {Mathf::Lerp(p.x, rest.x, kPlugBack), Mathf::Lerp(p.y, rest.y, kPlugBack), 0};
}

// Both angles are 0 with the plug at x -3: at x 0 the plug is turned to -18 degrees and the cable
// to 6. A plug 2 units below its socket gives the cable a scale of 0.8.
void ZwirbelController::CableLooks() {
    if (!tvPlug) return;
    const Vector2 p = Local2(tvPlug);
    SetZ(tvPlug->transform(), -6 * (p.x + 3));
    if (tvCable1) {
        SetZ(tvCable1->transform, 2 * (p.x + 3));
        // Depth scale 1, not 0: a flat matrix could not be inverted.
        tvCable1->transform->localScale = {1, 1 + 0.1f * (p.y - tvPlugStart.y), 1};
    }
}

// Clearing the reference lets OnDestroy call this again after OnDisable without destroying twice.
void ZwirbelController::DropEyesCopy() {
    if (darknessAugenClone && World::exists()) World::current().Destroy(darknessAugenClone->gameObject());
    darknessAugenClone = nullptr;
}

void ZwirbelController::OnDisable() {
    if (started_) DropEyesCopy();
}

void ZwirbelController::OnDestroy() { DropEyesCopy(); }
