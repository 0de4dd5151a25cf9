#pragma once
// How much the game takes from the files of its data folder, kind by kind. The
// folder is the player's, but anything may be put there (a named pipe, a link to
// /dev/zero, a picture of 16384 x 16384 pixels): past these limits a file is
// refused before it is read or decoded, as a broken one is. The tests read them
// from here too.
#include <cstddef>

namespace DataLimits {
// A save is a few kilobytes.
inline constexpr size_t kSaveBytes = size_t(4) << 20;
// ending.json holds a line or two.
inline constexpr size_t kEndingBytes = size_t(64) << 10;
// The elf photo: 900 x 720 pixels on a phone, as big as the window on a desktop
// (1.25 times its height wide), so a 4K screen fits, and what its pixels cost
// (4096 x 4096 x 4 bytes, 64 MB) stays bearable.
inline constexpr int kPhotoMaxSide = 4096;
inline constexpr size_t kPhotoBytes = size_t(32) << 20;
// The cat's name, typed into its field or read from a save, in characters.
inline constexpr size_t kCatNameCharacters = 20;
}  // namespace DataLimits
