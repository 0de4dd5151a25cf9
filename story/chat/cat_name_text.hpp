#pragma once
// The cat's name as the player types it is data, never markup or commands: it
// is trimmed, loses its control characters and is cut to a short length; where
// it appears inside a rich text it is escaped, so "<b>" shows as typed. A name
// read from a save is cleaned the same way: the save is outside data too.
#include <cstddef>
#include <string>

#include "engine/platform/data_limits.hpp"

namespace CatNameText {
inline constexpr size_t kMaxCharacters = DataLimits::kCatNameCharacters;
// Control characters (and invalid bytes) removed, blanks trimmed at both ends,
// at most kMaxCharacters characters.
std::string Clean(const std::string& typed);
// The text unchanged when shown in a rich-text view: a zero-width space after
// every '<' keeps "<b>" and "</i>" from being read as tags.
std::string EscapeForRichText(const std::string& text);
}  // namespace CatNameText
