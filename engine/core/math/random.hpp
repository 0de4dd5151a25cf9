#pragma once
// The one random generator of the game, seedable so a run repeats frame for frame.
// Float ranges include both ends; whole-number ranges exclude the upper end.
#include <cstdint>

namespace Random {
void InitState(uint64_t seed);
float Range(float minInclusive, float maxInclusive);
int Range(int minInclusive, int maxExclusive);
float value();  // 0..1, both ends included
uint32_t NextUInt();
}  // namespace Random
