// Turning the room with the finger, and how things look on turning walls.
#include <cmath>

#include "engine/core/objects/world.hpp"
#include "engine/render/camera.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"

void Nurse::TurnRoom() {
    if (!room) return;
    Transform* rt = room->transform;
    if (!turningRoom) {
        if (canStillTurn && touchPhase == "moved" &&
            screenF * std::fabs(touchPos.x - touchStart.x) > 0.3f - 0.15f * float(iPadOne)) {
            // The drag becomes a turn: a thing it began on gets no release.
            if (beganTouchOnThingScript) {
                beganTouchOnThingScript->touchPhase = "";
                beganTouchOnThingScript = nullptr;
            }
            turningRoom = true;
            roomStart = float(roomAt);
        } else {
            float y = Mathf::LerpAngle(rt->localEulerAngles().y, float(roomAt), 0.2f);
            rt->localRotation = Quaternion::Euler(0, y, 0);
            return;
        }
    }
    if (touchPhase == "moved") rt->Rotate({0, 7 * screenF * (touchPos.x - touchPosOld.x), 0});
    if (touchPhase == "ended") {
        float d = (touchPos.x - touchStart.x) * screenF;
        float limit = 2 - 1.2f * float(iPadOne);
        // The distance and the direction of the last movement decide.
        if (d > limit && touchPos.x >= touchPosOld.x) roomAt = int(roomStart) + 90;
        else if (d < -limit && touchPos.x <= touchPosOld.x) roomAt = int(roomStart) - 90;
        turningRoom = false;
    }
}

void Nurse::SettleRoom() {
    // A turn caught by a view or the lock springs back to the wall it started
    // from, and the same touch does not pick it up again.
    if (turningRoom) {
        turningRoom = false;
        canStillTurn = false;
    }
    if (!room) return;
    Transform* rt = room->transform;
    rt->localRotation = Quaternion::Euler(0, Mathf::LerpAngle(rt->localEulerAngles().y, float(roomAt), 0.2f), 0);
}

void Nurse::LookOfThingsOnWalls() {
    Camera* cam = Camera::main();
    float camZ = cam ? cam->transform()->position().z : 0;
    for (ThingScript* thing : thingScripts) {
        if (!thing || !room || thing->transform()->root() != room->transform) continue;
        Transform* wall = thing->transform()->parent();
        float wallY = wall->eulerAngles().y;
        float delta = Mathf::DeltaAngle(wallY, 0);
        // Things turn 60% of the way back toward the camera.
        Vector3 e = thing->transform()->eulerAngles();
        thing->transform()->SetEulerAngles({e.x, Mathf::LerpAngle(wallY, 0, 0.6f), e.z});
        float w = std::sin((1 - std::fabs(delta / 90)) * Mathf::PI / 2);
        thing->ChangeAlpha(std::sin(w * Mathf::PI / 2));
        float depth = Mathf::Clamp01((thing->transform()->position().z - camZ) / (10 - camZ));
        float s = Mathf::SmoothStep(0.35f, 0.5f, depth);
        thing->transform()->localScale = {s, s, s};
    }
}

void Nurse::UpdateTutorial() {
    if (Progress::tutorialVisible && room && std::fabs(Mathf::DeltaAngle(room->transform->localEulerAngles().y, 0)) > 89) {
        Progress::tutorialVisible = false;
        Progress::Save();
    }
    // The hand shows the swipe only while a swipe can turn the room: not in the fog.
    const bool shown = Progress::tutorialVisible && !actionsLocked;
    if (tutorial && tutorial->activeSelf() != shown) tutorial->SetActive(shown);
}
