#pragma once
// Shared statics of the game's classes: one reset per class that a scene load
// calls (so a test can start a fresh game in the same process), and the values
// that --print-state reports.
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
