#include "puzzles/dice/dice_controller.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/statics.hpp"
#include "engine/physics/3d/physics_3d.hpp"
#include "engine/physics/3d/rigidbody.hpp"
#include "engine/platform/input/input.hpp"
#include "engine/platform/web/motion_permission.hpp"
#include "engine/ui/text_view.hpp"
#include "frame/nurse/nurse.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/translation/translation.hpp"
#include "puzzles/dice/dice.hpp"

// After the dice, so each one's lock is this frame's.
REGISTER_COMPONENT(DiceController, ExecutionOrder::Late);

namespace {
constexpr float kPush = 10;  // the strongest push of a full tilt

// Shows the words that say how to tilt, in the player's language and naming the device.
void Say(GameObject* words, bool shown) {
    if (!words) return;
    words->SetActive(shown);
    if (auto* text = words->GetComponent<TextView>(); text && shown)
        text->text = Translation::Check(Translation::Translate(text->text));
}

// For --print-state: each die's side towards the viewer and whether it is locked.
const bool reportsAdded = [] {
    Statics::AddReport("DiceController.dice", [](nlohmann::json& j) {
        j = nlohmann::json::array();
        auto* tray = World::exists() ? World::current().FindObjectOfType<DiceController>(true) : nullptr;
        if (!tray) return;
        for (const Ref<Dice>& d : tray->diceDice)
            if (d) j.push_back({{"name", d->gameObject()->name}, {"side", d->SideUp()}, {"locked", d->isOnRightSide}});
    });
    return true;
}();
}  // namespace

void DiceController::fields(FieldVisitor& f) {
    f("perspectiveGroup", perspectiveGroup);
    f.State("gravity", gravity);
    f("dice", dice);
    f("diceDice", diceDice);
    f("borders", borders);
    f.State("startAcceleration", startAcceleration);
    f("tiltByDevice", tiltByDevice);
    f("tiltByKeys", tiltByKeys);
    f("floorPull", floorPull);
    f.State("gravityBefore", gravityBefore);
}

void DiceController::Start() {
    Vector3 a = Input::acceleration;
    startAcceleration = {a.x, a.y};
    // Where the cat always stands beside the view, the tray steps aside a little (its depth kept).
    if (Nurse::catAlwaysThere && perspectiveGroup) perspectiveGroup->transform->localPosition.x = -0.7f;
    if (diceDice.empty())
        for (Dice* d : gameObject()->GetComponentsInChildren<Dice>(true)) diceDice.push_back(d);
    if (dice.empty())
        for (const Ref<Dice>& d : diceDice)
            if (d) dice.push_back(d->GetComponent<Rigidbody>());
    // The tray lies on its back facing the viewer: its floor pulls away from the camera.
    gravityBefore = Physics::gravity;
    Physics::gravity = {0, 0, floorPull};
    // A touch screen has the accelerometer; a desktop tilts with its arrow keys.
    Say(tiltByDevice, Input::touchSupported);
    Say(tiltByKeys, !Input::touchSupported);
    // Phone browsers hand out the motion sensor only when a tap asks for it.
    ArmMotionPermissionRequest();
}

void DiceController::OnDestroy() { Physics::gravity = gravityBefore; }

void DiceController::Tilt(Vector3 a) {
    // Only the reading's x and y tilt the tray; a broken one is dropped.
    if (!std::isfinite(a.x) || !std::isfinite(a.y)) return;
    gravity = {a.x + 0.5f - startAcceleration.x, a.y + 0.5f - startAcceleration.y};
    // A reading beyond the reference's reach moves no die harder than a full tilt:
    // a shake or a broken sensor would otherwise fling the dice through the walls.
    gravity = {Mathf::Clamp01(gravity.x), Mathf::Clamp01(gravity.y)};
    // The reference follows a strong tilt, so the tilt stays within half a unit of it.
    if (a.y - startAcceleration.y > 0.5f) startAcceleration.y = a.y - 0.5f;
    if (a.y - startAcceleration.y < -0.5f) startAcceleration.y = a.y + 0.5f;
    if (a.x - startAcceleration.x > 0.5f) startAcceleration.x = a.x - 0.5f;
    if (a.x - startAcceleration.x < -0.5f) startAcceleration.x = a.x + 0.5f;
}

Vector3 DiceController::ForceAt(Vector3 p) const {
    float x = kPush, y = kPush;
    if ((p.x < -borders.x && gravity.x < 0.5f) || (p.x > borders.x && gravity.x > 0.5f)) x = 0;
    if ((p.y < -borders.y && gravity.y < 0.5f) || (p.y > borders.y && gravity.y > 0.5f)) y = 0;
    return {x * Mathf::Lerp(-1, 1, gravity.x), y * Mathf::Lerp(-1, 1, gravity.y), 0};
}

bool DiceController::AllLocked() const {
    if (diceDice.empty()) return false;
    for (const Ref<Dice>& d : diceDice)
        if (d && !d->isOnRightSide) return false;
    return true;
}

void DiceController::Update() {
    Vector3 a = Input::acceleration;
    if (!(a == Vector3{0, 0, 0})) {
        Tilt(a);
    } else if (Nurse::touchPhase == "moved" && Nurse::screenSize.x > 0 && Nurse::screenSize.y > 0) {
        // No accelerometer at all: the finger stands in for the tilt.
        gravity = {Nurse::touchPos.x / Nurse::screenSize.x, Nurse::touchPos.y / Nurse::screenSize.y};
        ::Debug(std::to_string(gravity.y));
    }
    if (AllLocked() && !Progress::diceOnRightSides) {
        ::Debug("dice on their right sides");
        Progress::diceOnRightSides = true;
        Progress::Save();
    }
}

// The push goes into every physics step, however the steps fall among the frames.
void DiceController::FixedUpdate() {
    for (const Ref<Rigidbody>& rb : dice)
        if (rb && !rb->isKinematic) rb->AddForce(ForceAt(rb->transform()->localPosition));
}
