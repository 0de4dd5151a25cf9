#include "test_components.hpp"

REGISTER_COMPONENT(Recorder, ExecutionOrder::Default);
REGISTER_COMPONENT(EarlyRecorder, -200);  // before the default order
REGISTER_COMPONENT(Holder, ExecutionOrder::Default);
