#pragma once
// What every part of the fridge puzzle asks of the saved progress: how cold the
// fridge is (0 hottest .. 1 coldest), whether that counts as hot or cold, and
// whether the apple or the toast has left the fridge (eaten or hung on the mobile).
#include <string>

#include "persistence/progress/progress.hpp"

namespace FridgeState {
inline float Temperature() { return Progress::fridgeTemperature; }
inline bool IsHot() { return Progress::fridgeTemperature <= 0; }
inline bool IsCold() { return Progress::fridgeTemperature >= 1; }
inline bool AppleGone() { return Progress::CheckInventory("apple") || Progress::appleHangs; }
inline bool ToastGone() { return Progress::CheckInventory("toast") || Progress::toastHangs; }

// The articles the fridge asks the phone to unlock.
inline const std::string kInterferenz = "interferenz";
inline const std::string kLaborbedingungen = "laborbedingungen";
}  // namespace FridgeState
