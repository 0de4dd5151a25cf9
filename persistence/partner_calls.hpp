#pragma once
// What the progress, the room restore, the translation and the debug overlay
// need from Parts that land later (the frame controller, hints, app buttons,
// story). Each of those installs its function once, from its own source file;
// until then an empty function is skipped and the stated fallback holds, as the
// game skips any partner that is missing.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math/math.hpp"

class Component;

namespace PartnerCalls {
// Frame controller (Nurse).
inline std::function<int()> frameCounter;             // Nurse.time; Time::frameCount when empty
inline std::function<float()> iPadOne;                // Nurse.iPadOne; 0 when empty
inline std::function<bool()> testingEnd;              // Nurse.testingEnd; false when empty
inline std::function<bool()> testingEnglish;          // Nurse.testingEnglish; false when empty
inline std::function<void(Vector3 position, float scale)> poof;  // Nurse.Poof(position, scale)
inline std::function<std::string()> touchPhase;       // Nurse.touchPhase; "none" when empty
inline std::function<Vector2()> touchPos;             // Nurse.touchPos in screen pixels
// The main camera: the world point under a screen point at a depth along the view axis.
inline std::function<Vector3(Vector3 screenAndDepth)> screenToWorldPoint;

// Hint system: HintSystem.UpdateButton(whilePlaying) on the component found at start.
inline std::function<void(Component* hintSystem, bool whilePlaying)> updateHintButton;
// App buttons: AppButton.CheckAccessoireChooserSizeAndActiveness().
inline std::function<void(Component* appButton)> checkAccessoireChooser;

// The texts the translators' tools go through.
struct KeyedText {
    std::string key, text;
};
struct HintTexts {
    std::vector<std::string> helpText, notSolvableText, doneText;
    std::vector<KeyedText> solutions, preSolutions, homeHints;
};
inline std::function<std::vector<std::string>()> storyLines;  // StoryController.events as written
inline std::function<HintTexts()> hintTexts;

inline int FrameCounter();
}  // namespace PartnerCalls

#include "engine/core/time.hpp"

inline int PartnerCalls::FrameCounter() { return frameCounter ? frameCounter() : Time::frameCount; }
