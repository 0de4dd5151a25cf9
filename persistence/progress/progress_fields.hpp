#pragma once
// The saved part of the progress, listed once: type, name and new-game value, in
// the order the save file writes them. The save record, the statics of Progress,
// their reset, the copy between them, the JSON reader and writer and the state
// report are all made from this one list, so a new field cannot be half-saved.
#include <array>
#include <string>
#include <vector>

namespace progress_types {
using Texts = std::vector<std::string>;
using Ints4 = std::array<int, 4>;
using Floats3 = std::array<float, 3>;
using Texts5 = std::array<std::string, 5>;
using Texts6 = std::array<std::string, 6>;
}  // namespace progress_types

// X(type, name, new-game value)
#define PROGRESS_SAVED_FIELDS(X)                                                   \
    X(bool, hasSeenIntro, false)                                                   \
    X(bool, tutorialVisible, true)                                                 \
    X(bool, hasEatenSomething, false)                                              \
    X(bool, hasShownInventory, false)                                              \
    X(bool, hasBoughtHammer, false)                                                \
    X(std::string, catColor, "normal")                                             \
    X(std::string, catName, "")                                                    \
    X(progress_types::Texts, accessoires, {})                                      \
    X(progress_types::Texts, unlockedAccessoires, {})                              \
    X(progress_types::Texts, inventory, {})                                        \
    X(progress_types::Texts, unlockedPurrapediaArticles,                           \
      (progress_types::Texts{"tarvok", "quantenphysik"}))                          \
    X(progress_types::Texts, readPurrapediaArticles, {})                           \
    X(bool, appleHangs, false)                                                     \
    X(bool, donauwelleHangs, false)                                                \
    X(bool, donutHangs, false)                                                     \
    X(bool, toastHangs, false)                                                     \
    X(bool, hintsOn, true)                                                         \
    X(float, textSize, 1.0f)                                                       \
    X(progress_types::Ints4, eyeRotations, (progress_types::Ints4{0, 0, 0, 0}))    \
    X(bool, bonusUnlocked, false)                                                  \
    X(progress_types::Floats3, temperatronOffsets,                                 \
      (progress_types::Floats3{4.3f, 5.9f, 5.0f}))                                 \
    X(float, fridgeTemperature, 0.56f)                                             \
    X(bool, appleIceThere, true)                                                   \
    X(bool, chipsArranged, false)                                                  \
    X(progress_types::Texts6, cupboardPositions,                                   \
      (progress_types::Texts6{"", "", "bowl", "", "", ""}))                        \
    X(bool, cupboardLeftClosed, true)                                              \
    X(bool, cupboardRightClosed, true)                                             \
    X(bool, donutAppeared, false)                                                  \
    X(bool, spueleDoorsUnlocked, false)                                            \
    X(bool, hallStairsUnlocked, false)                                             \
    X(bool, elfPhotoHangs, false)                                                  \
    X(bool, posterHangs, false)                                                    \
    X(progress_types::Texts5, vasePositions,                                       \
      (progress_types::Texts5{"11", "pi", "-1", "inf", "0"}))                      \
    X(bool, tvPowered, true)                                                       \
    X(bool, zwirbelPowered, false)                                                 \
    X(int, tvChannel, 1)                                                           \
    X(bool, magnetsSolved, false)                                                  \
    X(bool, luckySolved, false)                                                    \
    X(bool, diceOnRightSides, false)

// X(name, lowest, highest): the values a saved number may take, the ends
// included (for arrays: each element). Any other value, like any value of the
// wrong type, is refused by the reader, which gives that member its new-game
// value; the writer never writes one. Numbers not listed here may take any
// finite value of their type.
#define PROGRESS_SAVED_RANGES(X)                                                   \
    X(textSize, 0.0f, 2.0f)                                                        \
    X(eyeRotations, -270, 0)                                                       \
    X(temperatronOffsets, 0.0f, 6.0f)                                              \
    X(fridgeTemperature, 0.0f, 1.0f)                                               \
    X(tvChannel, 1, 4)

// X(name, step): whole numbers that only come in steps, counted from 0 (for arrays:
// each element). Any other value is refused like one out of range: the oven's knobs
// click into quarters only (a knob saved between them is turned to its quarter, knob by
// knob, before the reader sees it: MendKnobAngles in save_record.cpp).
#define PROGRESS_SAVED_STEPS(X)                                                    \
    X(eyeRotations, 90)
