#pragma once
// From a laid out text to quads the renderer can draw: each visible glyph baked
// into the atlas at the pixel size the text appears at, and placed in local units.
//
// pixelsPerUnit says how many screen pixels one local unit covers where the text
// is shown; glyphs are rasterised at fontSize * pixelsPerUnit pixels per em, so one
// atlas pixel lands on about one screen pixel and the text is crisp. The layout is
// the same at every pixels-per-unit; only the bitmaps (and their sub-pixel snapping)
// change.
#include <vector>

#include "engine/core/math/color.hpp"
#include "engine/core/math/vector.hpp"
#include "engine/render/text/glyph_atlas.hpp"
#include "engine/render/text/text_layout.hpp"

struct GlyphQuad {
    Vector2 min, max;      // local units
    Vector2 uvMin, uvMax;  // in the atlas page (v = 0 at the page's bottom row)
    int page = 0;
    Color color;
};

// The em size in pixels a text is baked at: fontSize * pixelsPerUnit, rounded, at
// least 1 and at most GlyphAtlas::kMaxPixelSize.
int BakePixelSize(float fontSize, float pixelsPerUnit);

// Appends nothing for spaces or glyphs that found no room in the atlas; clears `out` first.
void BuildGlyphQuads(const TextLayout& layout, float pixelsPerUnit, GlyphAtlas& atlas, std::vector<GlyphQuad>& out);
