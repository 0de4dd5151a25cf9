/*
 * Registers the close-up settings component at the default execution order.
 */
#include "frame/things/detail_info.hpp"
#include "engine/core/objects/game_object.hpp"

REGISTER_COMPONENT(DetailInfo, ExecutionOrder::Default);
