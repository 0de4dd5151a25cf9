#pragma once
// Haptic feedback. Phones play named patterns (or, on Android, vibrator pulses);
// this machine has neither, so the stand-in logs what would play and, where SDL
// finds a haptic device (a game pad), plays a rumble of the same length.
#include <string>
#include <vector>

namespace Haptics {
// A named pattern of the haptics package: selection, light, medium, heavy,
// rigid, soft, success, warning, failure.
void PlayPattern(const std::string& name);
// A vibrator pulse of the given length.
void Vibrate(int milliseconds);
// What played, newest last ("pattern success", "pulse 20"), for tests.
const std::vector<std::string>& Played();
void ClearPlayed();
}  // namespace Haptics
