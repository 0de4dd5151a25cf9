#pragma once
// What the saved progress itself says is solved, for the puzzles and for the room
// and the save that show and check it: the vases' order and the oven's knobs.
#include <array>
#include <string>

namespace SolvedRules {
// The vases by their numbers, smallest first: their solved order on the shelf.
inline constexpr int kVasePlaces = 5;
inline constexpr std::array<const char*, kVasePlaces> kVaseOrder{"-1", "0", "pi", "11", "inf"};
// The knobs' angles at which the photo's cats look at each other and the bonus sticker shows.
inline constexpr std::array<int, 4> kKnobAngles{-90, -90, -270, -270};

// The saved vase order is the solved one.
bool VasesInOrder();
// An order holds each of the five vases once.
bool IsVaseOrder(const std::array<std::string, kVasePlaces>& order);
// The saved knob angles show the bonus sticker.
bool KnobsShowTheBonus();
}  // namespace SolvedRules
