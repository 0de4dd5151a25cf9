#pragma once
// The title song's words stand in lines ("4.2 shadow" is the second word of line 4).
// A word pops to twice its size when it is sung and stays large while its neighbours
// follow, so each line is spaced for its words at that size: two words never run
// together ("shadow" "and", not "shadowand"), whatever the language's word lengths.
class GameObject;

namespace KaraokeLayout {
inline constexpr float kPoppedScale = 2;  // where a word's pop heads (KaraokeBit)
inline constexpr float kGap = 0.2f;       // between two popped words, in the line's units

// Respaces the words under `karaokeSet` in x about each line's authored centre; their
// heights and angles stay. Run before the words start (they keep their place then).
void SpaceLines(GameObject* karaokeSet);

// A word's width at rest, in its line's units: its text's, or its sprite's.
float WordWidth(GameObject* word);
}  // namespace KaraokeLayout
