#include "engine/render/text/utf8.hpp"

namespace Utf8 {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

uint32_t Next(std::string_view text, size_t& pos) {
    unsigned char c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) {
        ++pos;
        return c;
    }
    int extra;
    uint32_t cp, minimum;
    if ((c & 0xE0) == 0xC0) extra = 1, cp = c & 0x1F, minimum = 0x80;
    else if ((c & 0xF0) == 0xE0) extra = 2, cp = c & 0x0F, minimum = 0x800;
    else if ((c & 0xF8) == 0xF0) extra = 3, cp = c & 0x07, minimum = 0x10000;
    else {
        ++pos;  // a stray continuation byte or an invalid lead byte
        return kReplacement;
    }
    if (pos + extra >= text.size()) {  // cut off at the end
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        unsigned char d = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(d)) {
            ++pos;  // resynchronise at the byte that broke the sequence
            return kReplacement;
        }
        cp = (cp << 6) | (d & 0x3F);
    }
    pos += extra + 1;
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (cp < minimum || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return kReplacement;
    return cp;
}

void Append(std::string& out, uint32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

size_t PreviousStart(std::string_view text, size_t end) {
    if (end == 0) return 0;
    size_t p = end - 1;
    // At most three continuation bytes belong to one character.
    for (int i = 0; i < 3 && p > 0 && IsContinuation(static_cast<unsigned char>(text[p])); ++i) --p;
    return p;
}

size_t Length(std::string_view text) {
    size_t n = 0;
    for (size_t pos = 0; pos < text.size(); ++n) Next(text, pos);
    return n;
}

}  // namespace Utf8
