/*
 * Turns laid out glyphs into textured quads: each visible glyph is fetched from the atlas at one
 * bake size, and its pixel box is scaled back to local units. Quads must be built before the pages
 * are synced to textures, because fetching a glyph can bake new pixels.
 */
#include "engine/render/text/glyph_quads.hpp"

#include <algorithm>
#include <cmath>

int BakePixelSize(float fontSize, float pixelsPerUnit) {
    float px = fontSize * pixelsPerUnit;
    if (!(px >= 1)) return 1;  // also NaN
    return std::min(int(std::lround(px)), GlyphAtlas::kMaxPixelSize);
}

void BuildGlyphQuads(const TextLayout& layout, float pixelsPerUnit, GlyphAtlas& atlas, std::vector<GlyphQuad>& out) {
    out.clear();
    if (layout.fontSize <= 0) return;
    int px = BakePixelSize(layout.fontSize, pixelsPerUnit);
    // Font size 20 at 2 pixels per unit bakes at 40, so k is 0.5. Size 512 at 1 is capped at 256,
    // so k is 2 and the bitmap is stretched to fit.
    float k = layout.fontSize / float(px);  // local units per atlas pixel
    float invK = 1.0f / k;
    // Pages are square, so one factor serves both u and v.
    float invSize = 1.0f / float(atlas.pageSize());
    for (const TextLine& line : layout.lines) {
        for (int i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
            const LaidOutGlyph& g = layout.glyphs[size_t(i)];
            if (g.blank) continue;
            const BakedGlyph& b = atlas.Get(*g.face, g.glyph, px);
            if (b.page < 0) continue;
            // The bitmap was drawn at a whole-pixel origin; putting the pen on that
            // grid keeps the glyph's edges where they were rasterised.
            float ox = std::round(g.x * invK) * k, oy = std::round(g.y * invK) * k;
            GlyphQuad q;
            q.min = {ox + float(b.left) * k, oy + float(b.bottom) * k};
            q.max = {q.min.x + float(b.width) * k, q.min.y + float(b.height) * k};
            q.uvMin = {float(b.x) * invSize, float(b.y) * invSize};
            q.uvMax = {float(b.x + b.width) * invSize, float(b.y + b.height) * invSize};
            q.page = b.page;
            q.color = g.color;
            out.push_back(q);
        }
    }
}
