#pragma once
// Laying out a text: UTF-8 decoding, the rich-text tags <b> and <i> (nested),
// kerning, wrapping at a width, explicit line breaks and alignment in a box.
//
// Units: a text is laid out in the local units of the object that shows it. The
// font size is the em size in those units, so a text's size follows its object's
// scale like a sprite's does. Rasterising is a separate step (glyph_quads.hpp) that
// takes a pixels-per-unit factor; the layout itself never depends on it, so a
// preferred size measured once stays true at any zoom.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math/color.hpp"
#include "engine/core/math/vector.hpp"
#include "engine/render/text/font_family.hpp"

enum class HorizontalAlign : uint8_t { Left, Center, Right };
enum class VerticalAlign : uint8_t { Top, Middle, Bottom };

struct TextSettings {
    float fontSize = 1;      // em size in local units
    float lineSpacing = 1;   // multiplies the font's line height
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    float wrapWidth = 0;     // lines break to stay within this width; 0 or less: no wrapping
    // The box the alignment refers to, with its lower left corner at the origin.
    // Left-aligned lines start at x = 0, right-aligned ones end at x = box width;
    // top-aligned text hangs down from y = box height, bottom-aligned text sits on y = 0.
    // A zero box aligns around the origin (centred text is centred on x = 0).
    Vector2 box;
    bool richText = true;    // false shows tags as typed
    Color color = Color::white();
};

struct LaidOutGlyph {
    const FontFace* face = nullptr;
    int glyph = 0;
    float x = 0, y = 0;  // pen position on the baseline, local units
    float advance = 0;
    Color color;
    bool blank = false;  // a space: takes room, draws nothing
};

struct TextLine {
    int firstGlyph = 0, glyphCount = 0;
    float width = 0;     // trailing spaces excluded
    float baseline = 0;  // local y
};

struct TextLayout {
    std::vector<LaidOutGlyph> glyphs;  // spaces swallowed by a line break belong to no line
    std::vector<TextLine> lines;
    Vector2 size;                      // widest line by the height of all lines
    Vector2 origin;                    // lower left of the laid out block
    int missingGlyphs = 0;             // characters that fell back to the missing-glyph box
    float fontSize = 0;
};

// Lays out into `out`, reusing its storage.
void LayoutText(const FontFamily& fonts, std::string_view text, const TextSettings& settings, TextLayout& out);

// The size the text wants: the width of its widest line unwrapped, and its height
// when wrapped at settings.wrapWidth (unwrapped when that is 0).
float PreferredWidth(const FontFamily& fonts, std::string_view text, const TextSettings& settings);
float PreferredHeight(const FontFamily& fonts, std::string_view text, const TextSettings& settings);

// Height of a block of `lines` lines: ascent to descent for one, plus a line advance each after.
float TextBlockHeight(const FontFamily& fonts, const TextSettings& settings, int lines);
