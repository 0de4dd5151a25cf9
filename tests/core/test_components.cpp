#include "test_components.hpp"

REGISTER_COMPONENT(Recorder, ExecutionOrder::Default);
REGISTER_COMPONENT(EarlyRecorder, ExecutionOrder::FrameController);
REGISTER_COMPONENT(Holder, ExecutionOrder::Default);
