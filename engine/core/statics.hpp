#pragma once
// Shared statics of the engine's and the game's classes: one reset per class,
// and the values that --print-state reports. ResetAll is the one "fresh game"
// reset: the session calls it before the first scene, and tests call it to start
// a fresh game in the same process (input, time and frame count, a waiting scene
// change, and every class's own statics).
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Statics {
void AddReset(std::function<void()> reset);
void ResetAll();
// "Nurse.time" -> a function writing its current value.
void AddReport(const std::string& name, std::function<void(nlohmann::json&)> write);
void Report(nlohmann::json& out);
}  // namespace Statics

// In a source file: STATIC_RESET(Nurse) { Nurse::time = 0; ... }
#define STATIC_RESET(NAME)                                                   \
    static void ResetStatics_##NAME();                                       \
    static const bool resetRegistered_##NAME = (Statics::AddReset(ResetStatics_##NAME), true); \
    static void ResetStatics_##NAME()
