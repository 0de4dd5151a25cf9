#pragma once
// The cat's name as the player types it is data, never markup or commands: it
// is trimmed, loses its control characters and is cut to a short length. Where it
// is filled into a message it is shown as typed (Translation::Check). A name read
// from a save is cleaned the same way: the save is outside data too.
#include <cstddef>
#include <string>

#include "engine/platform/data_limits.hpp"

namespace CatNameText {
inline constexpr size_t kMaxCharacters = DataLimits::kCatNameCharacters;
// Control characters (and invalid bytes) removed, blanks trimmed at both ends,
// at most kMaxCharacters characters.
std::string Clean(const std::string& typed);
}  // namespace CatNameText
