/*
 * Each frame brings the blocker and doors into line with the progress flag, which this code only
 * reads, while UnlockDoor just starts a separate wiggle of the second door.
 */
#include "puzzles/sink/spuele_total_script.hpp"

#include <cmath>

#include "engine/core/objects/game_object.hpp"
#include "engine/core/partners.hpp"
#include "frame/things/aufklapp_script.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/progress/progress.hpp"

REGISTER_COMPONENT(SpueleTotalScript, ExecutionOrder::Default);

namespace {
constexpr float kWiggleDegrees = 10;
}

void SpueleTotalScript::fields(FieldVisitor& f) {
    f("doorBlocker", doorBlocker);
    f("lockedDoor", lockedDoor);
    f("doors", doors);
    f.State("animateDoorF", animateDoorF);
}

void SpueleTotalScript::Awake() { Partners::Register<SinkCabinetPartner>(this); }

void SpueleTotalScript::UnlockDoor() { animateDoorF = 0; }

void SpueleTotalScript::Update() {
    GameObject* blocker = doorBlocker ? doorBlocker->gameObject() : nullptr;
    const bool unlocked = Progress::spueleDoorsUnlocked;
    // The blocker should be active exactly while the doors are locked, so equal values mean a
    // mismatch; without a blocker the doors are never switched.
    if (blocker && unlocked == blocker->activeSelf()) {
        blocker->SetActive(!unlocked);
        for (const Ref<AufklappScript>& door : doors)
            if (door) {
                door->SetEnabled(unlocked);
                door->isLocked = !unlocked;
            }
    }
    if (animateDoorF >= 0 && animateDoorF <= 1) {
        animateDoorF += 1.0f / 60;
        // One sine period: w is 0 at 0, 0.5 at 0.25 (-2.5 degrees), 1 at 0.5 (-10 degrees), then
        // back near 0.
        float w = (std::sin((animateDoorF - 0.25f) * 2 * 3.14f) + 1) / 2;
        if (doors.size() > 1 && doors[1]) doors[1]->SetActualAngle(-kWiggleDegrees * w * w);
    }
}
