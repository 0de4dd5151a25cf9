/*
 * Adds a text's quads to the draw list. AddText collects the quads of each atlas page, since a
 * mesh has one texture, syncs that page and hands the group to AddPageMesh, which writes four
 * vertices and six indices per quad. Both reuse static buffers, so calls must not overlap.
 */
#include "engine/render/text/text_draw.hpp"

#include <algorithm>

namespace {

// One page's quads as a mesh; indices are 16 bits, so long texts go in chunks.
void AddPageMesh(DrawList& list, const TextDraw& d, Texture* texture, const std::vector<const GlyphQuad*>& quads) {
    static std::vector<LocalVertex> vertices;
    static std::vector<uint16_t> indices;
    // 16384 quads use vertices 0 to 65535; one more would wrap `base` round to 0.
    constexpr size_t kQuadsPerChunk = 65536 / 4;
    DrawSettings settings{texture, d.sorting, d.depth, d.maskInteraction};
    for (size_t start = 0; start < quads.size(); start += kQuadsPerChunk) {
        size_t end = std::min(quads.size(), start + kQuadsPerChunk);
        vertices.clear();
        indices.clear();
        for (size_t i = start; i < end; ++i) {
            const GlyphQuad& q = *quads[i];
            uint16_t base = uint16_t(vertices.size());
            vertices.push_back({{q.min.x, q.min.y, 0}, {q.uvMin.x, q.uvMin.y}, q.color});
            vertices.push_back({{q.max.x, q.min.y, 0}, {q.uvMax.x, q.uvMin.y}, q.color});
            vertices.push_back({{q.max.x, q.max.y, 0}, {q.uvMax.x, q.uvMax.y}, q.color});
            vertices.push_back({{q.min.x, q.max.y, 0}, {q.uvMin.x, q.uvMax.y}, q.color});
            // Two triangles share the diagonal from lower left to upper right, with the corners
            // running counter-clockwise.
            for (uint16_t k : {0, 1, 2, 0, 2, 3}) indices.push_back(uint16_t(base + k));
        }
        list.AddMesh(settings, d.model, vertices.data(), vertices.size(), indices.data(), indices.size(), d.tint);
    }
}

}  // namespace

void AddText(DrawList& list, const TextDraw& d, GlyphAtlas& atlas, AtlasTextures& textures) {
    if (!d.quads || d.quads->empty() || d.tint.a <= 0) return;
    static std::vector<const GlyphQuad*> onPage;
    int pages = int(atlas.pages().size());
    for (int p = 0; p < pages; ++p) {
        onPage.clear();
        for (const GlyphQuad& q : *d.quads)
            if (q.page == p) onPage.push_back(&q);
        // Skipped before Sync, so a page this text does not use stays dirty until a text that
        // needs it is drawn.
        if (onPage.empty()) continue;
        if (Texture* t = textures.Sync(atlas, p)) AddPageMesh(list, d, t, onPage);
    }
}
