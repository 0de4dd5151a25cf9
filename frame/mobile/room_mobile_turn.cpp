/*
 * Turns a list of hanging objects to one shared angle late in the frame, stepping that angle first
 * only while no close-up is open, so the two do not both advance it.
 */
#include "frame/mobile/room_mobile_turn.hpp"

#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/transform.hpp"
#include "frame/mobile/mobile_detail_controller.hpp"
#include "persistence/execution_order.hpp"

REGISTER_COMPONENT(RoomMobileTurn, ExecutionOrder::Late);

void RoomMobileTurn::LateUpdate() {
    // While the close-up is open it turns the shared angle itself.
    if (!MobileDetailController::open) MobileDetailController::StepSharedTurn();
    for (const Ref<GameObject>& o : hanging) {
        if (!o) continue;
        Vector3 e = o->transform->localEulerAngles();
        // Wrapped to the half turn either side of zero, so 270 becomes -90; x and z keep their
        // tilt.
        e.y = Mathf::DeltaAngle(0, MobileDetailController::sharedTurn);
        o->transform->SetLocalEulerAngles(e);
    }
}
