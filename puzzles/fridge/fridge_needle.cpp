/*
 * Turns the needle every frame to an angle computed from the temperature and the frame count,
 * while the label's state is chosen once, in Start.
 */
#include "puzzles/fridge/fridge_needle.hpp"

#include <cmath>

#include "engine/core/objects/world.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/things/thing_script.hpp"
#include "puzzles/fridge/fridge_state.hpp"

REGISTER_COMPONENT(FridgeNeedle, ExecutionOrder::Default);

void FridgeNeedle::fields(FieldVisitor& f) { f("tempThing", tempThing); }

void FridgeNeedle::Start() {
    if (!tempThing) return;
    tempThing->SetState(FridgeState::IsHot() ? 1 : FridgeState::IsCold() ? 2 : 0);
}

float FridgeNeedle::AngleAt(float c, int t) {
    float h = 1 - c;
    // The ends snap to 0 and 180 degrees; c = 0.5 gives 90. Each sine vanishes at h = 0, so a cold
    // needle stands still.
    float base = c <= 0 ? 0.0f : c >= 1 ? 1.0f : 0.05f + 0.9f * c;
    float ft = float(t);
    return 180 * base + h * std::sin(0.23f * ft) + std::sin(h * 0.42f * ft) + h * std::sin(0.33f * ft);
}

void FridgeNeedle::Update() {
    Vector3 e = transform()->localEulerAngles();
    e.z = AngleAt(FridgeState::Temperature(), Nurse::time);
    transform()->SetLocalEulerAngles(e);
}
