#pragma once
// UTF-8 decoding for text layout. Broken input never stops a text from showing:
// each malformed byte decodes to U+FFFD and the walk goes on.
#include <cstdint>
#include <string>
#include <string_view>

namespace Utf8 {
inline constexpr uint32_t kReplacement = 0xFFFD;

// Decodes the code point at `pos` and moves `pos` past it. `pos` must be < text.size().
uint32_t Next(std::string_view text, size_t& pos);
// Appends the UTF-8 bytes of `codepoint` (surrogates and out-of-range values as U+FFFD).
void Append(std::string& out, uint32_t codepoint);
// The byte position where the last code point before `end` starts (0 at the start).
size_t PreviousStart(std::string_view text, size_t end);
// Number of code points.
size_t Length(std::string_view text);
}  // namespace Utf8
