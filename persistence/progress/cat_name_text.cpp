/*
 * Decodes the typed UTF-8 into code points, drops the unwanted ones, narrows a begin/end window
 * over the rest and encodes that window again. Working on code points means that the length limit
 * counts characters rather than bytes and that the cut cannot split a multi-byte character.
 */
#include "persistence/progress/cat_name_text.hpp"

#include <vector>

#include "engine/render/text/utf8.hpp"

namespace {
bool IsControl(uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0xFFFD ||
           // line and paragraph separators, direction overrides and isolates
           cp == 0x2028 || cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}
bool IsBlank(uint32_t cp) { return cp == ' ' || cp == 0xA0 || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200B); }
}  // namespace

std::string CatNameText::Clean(const std::string& typed) {
    std::vector<uint32_t> cps;
    for (size_t pos = 0; pos < typed.size();) {
        uint32_t cp = Utf8::Next(typed, pos);
        // Control characters go before the trimming: in "Mia " followed by a newline, the blank
        // becomes the last character only once the newline is gone, and is then trimmed too.
        if (!IsControl(cp)) cps.push_back(cp);
    }
    size_t begin = 0, end = cps.size();
    while (begin < end && IsBlank(cps[begin])) ++begin;
    while (end > begin && IsBlank(cps[end - 1])) --end;
    if (end - begin > kMaxCharacters) end = begin + kMaxCharacters;
    while (end > begin && IsBlank(cps[end - 1])) --end;  // a cut may leave a blank at the end
    std::string out;
    for (size_t i = begin; i < end; ++i) Utf8::Append(out, cps[i]);
    return out;
}
