/*
 * Registers DetailInfo as a component with the default execution order.
 */
#include "frame/detail_info.hpp"

REGISTER_COMPONENT(DetailInfo, ExecutionOrder::Default);
