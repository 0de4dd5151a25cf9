#pragma once
// The rich-text tags a text understands: <b> </b> <i> </i>, nested. Anything else
// in angle brackets is shown as typed, so a stray "<3" in a message survives.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/render/text/font_family.hpp"

// Nesting depth of each style, so "<b>a <b>b</b> c</b>" stays bold to the end.
struct RichTextState {
    int bold = 0, italic = 0;
    FontStyle style() const { return FontStyle((bold > 0 ? Bold : 0) | (italic > 0 ? Italic : 0)); }
};

// If a known tag starts at `pos`, applies it to `state`, moves `pos` past it and returns true.
bool ConsumeRichTextTag(std::string_view text, size_t& pos, RichTextState& state);

// Text that is data, not markup (a name the player typed): a zero-width space after
// every '<' keeps "<b>" from forming a tag, so it is drawn as typed and lays out as
// wide as before.
std::string ShownAsTyped(std::string_view text);
