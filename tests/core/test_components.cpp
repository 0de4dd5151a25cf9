/*
 * Registers the test components with their execution orders and defines the hooks that call the
 * engine's scene functions.
 */
#include "test_components.hpp"
#include "engine/core/objects/game_object.hpp"

#include "engine/core/scene/scene_manager.hpp"
#include "engine/core/time.hpp"

REGISTER_COMPONENT(Recorder, ExecutionOrder::Default);
REGISTER_COMPONENT(EarlyRecorder, -200);  // before the default order
REGISTER_COMPONENT(Holder, ExecutionOrder::Default);
REGISTER_COMPONENT(SceneSwitcher, ExecutionOrder::Default);
REGISTER_COMPONENT(FrameCounter, ExecutionOrder::Default);

void SceneSwitcher::Update() {
    Recorder::Update();
    // Equality, not >=, ties the request to the one frame whose count is atFrame.
    if (Time::frameCount == atFrame) SceneManager::LoadScene(next);
}

void FrameCounter::Awake() {
    ++awakes;
    DontDestroyOnLoad(gameObject());
}
