#pragma once
// Facts about the device the game runs on. Filled at start from SDL and the
// command line (--size, --device, --dpi, --model, --platform, --system-lang).
#include <string>

#include "engine/core/math/math.hpp"

namespace Device {
inline int screenWidth = 1280;   // drawable pixels
inline int screenHeight = 720;
inline float dpi = 96;
inline std::string model = "PC";
// "Linux", "Windows", "OSX", "Android", "IPhonePlayer" or "WebGL"
inline std::string platform = "Linux";
// ISO code of the system language, e.g. "de", "en".
inline std::string systemLanguage = "en";
inline bool hasGyroscope = false;
inline int targetFrameRate = 60;

inline Vector2 screenSize() { return {float(screenWidth), float(screenHeight)}; }
inline bool isAndroid() { return platform == "Android"; }
// Reads the system language from the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
std::string DetectSystemLanguage();
}  // namespace Device
