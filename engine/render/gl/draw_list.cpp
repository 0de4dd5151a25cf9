/*
 * Gathers one frame's shapes into shared vertex and index arrays, already moved to world space and
 * tinted on the CPU, while items and masks keep only ranges into them. CullTo has to come before
 * the shapes it is to filter, since AddMesh tests each one as it arrives. DropUnreachedMasks
 * judges the masks by the items, so it belongs after the last AddMesh. Sort then puts the items in
 * order, and SameAs compares two lists, texture versions included.
 */
#include "engine/render/gl/draw_list.hpp"

#include <algorithm>

#include "engine/core/math/mathf.hpp"

// The cull matrix and its switch outlive this: a reused list keeps culling to the old view until
// CullTo is called again.
void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    items_.clear();
    masks_.clear();
    textures_.clear();
    sorted_ = true;
    culled_ = 0;
}

void DrawList::CullTo(const Matrix4x4& viewProj) {
    cullViewProj_ = viewProj;
    culling_ = true;
}

// Outside when every vertex from `firstVertex` on lies beyond the same one of the six
// clip planes. The plane tests are linear in clip space, so they hold for points
// behind the camera too; a shape that only straddles a corner is kept, which costs
// a few clipped triangles and never a missing one.
bool DrawList::OutsideView(size_t firstVertex) const {
    // One bit per plane, and only bits set by every vertex survive. Clip points (3, 0, 0, 1) and
    // (0, 3, 0, 1) give 2 and 8, which leave 0, so the shape stays; (3, 0, 0, 1) and (5, 4, 0, 1)
    // give 2 and 10, which leave 2, so it goes. An empty range would count as outside; AddMesh
    // returns before that can happen.
    unsigned allOutside = 0x3f;
    const float* m = cullViewProj_.m;  // column-major
    for (size_t i = firstVertex; i < vertices_.size() && allOutside; ++i) {
        const WorldVertex& v = vertices_[i];
        float cx = m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12];
        float cy = m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13];
        float cz = m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14];
        float cw = m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15];
        unsigned out = (cx < -cw ? 1u : 0u) | (cx > cw ? 2u : 0u) | (cy < -cw ? 4u : 0u) | (cy > cw ? 8u : 0u) |
                       (cz < -cw ? 16u : 0u) | (cz > cw ? 32u : 0u);
        allOutside &= out;
    }
    return allOutside != 0;
}

// Premultiplied, a vertex of alpha 0 is all zero: a shape of such vertices adds
// nothing to what lies behind it. A word that has faded out (but is still fading,
// a step too small to see) would otherwise make every frame new.
bool DrawList::Transparent(size_t firstVertex) const {
    for (size_t i = firstVertex; i < vertices_.size(); ++i)
        if (vertices_[i].a != 0) return false;
    return true;
}

void DrawList::NoteTexture(const Texture* t) {
    if (!t) return;
    for (const TextureUse& u : textures_)
        if (u.texture == t) return;
    // The version is noted at first use, so SameAs can tell apart two frames that use one texture
    // at different versions.
    textures_.push_back({t, t->version()});
}

// Adding 0.5 rounds to the nearest byte, as the cast truncates: red 0.5 at alpha 0.5 gives 64.25,
// stored as 64, and alpha 128. Colour never exceeds alpha, so an alpha that rounds to 0 makes the
// colour bytes 0 too, which Transparent relies on.
void PremultipliedBytes(Color c, uint8_t out[4]) {
    float a = Mathf::Clamp01(c.a);
    out[0] = uint8_t(Mathf::Clamp01(c.r) * a * 255.0f + 0.5f);
    out[1] = uint8_t(Mathf::Clamp01(c.g) * a * 255.0f + 0.5f);
    out[2] = uint8_t(Mathf::Clamp01(c.b) * a * 255.0f + 0.5f);
    out[3] = uint8_t(a * 255.0f + 0.5f);
}

uint32_t DrawList::PushVertices(const Matrix4x4& model, const LocalVertex* v, size_t n, Color tint) {
    uint32_t base = uint32_t(vertices_.size());
    for (size_t i = 0; i < n; ++i) {
        Vector3 p = model.MultiplyPoint3x4(v[i].position);
        WorldVertex w{p.x, p.y, p.z, v[i].uv.x, v[i].uv.y, 0, 0, 0, 0};
        // Four bytes are written from r on, so r, g, b and a must stay adjacent in WorldVertex.
        PremultipliedBytes(v[i].color * tint, &w.r);
        vertices_.push_back(w);
    }
    return base;
}

uint32_t DrawList::PushIndices(uint32_t base, const uint16_t* idx, size_t n) {
    uint32_t first = uint32_t(indices_.size());
    // Indices local to the shape become absolute: with base 100, index 2 is stored as 102.
    for (size_t i = 0; i < n; ++i) indices_.push_back(base + idx[i]);
    return first;
}

void DrawList::AddMesh(const DrawSettings& settings, const Matrix4x4& model, const LocalVertex* vertices,
                       size_t vertexCount, const uint16_t* indices, size_t indexCount, Color tint) {
    if (vertexCount == 0 || indexCount == 0) return;
    uint32_t base = PushVertices(model, vertices, vertexCount, tint);
    // Both tests need the finished world vertices, so these are pushed first and cut off again on
    // rejection, before any index, texture or item refers to them.
    if ((culling_ && OutsideView(base)) || Transparent(base)) {
        vertices_.resize(base);
        ++culled_;
        return;
    }
    uint32_t first = PushIndices(base, indices, indexCount);
    NoteTexture(settings.texture);
    if (!items_.empty()) sorted_ = false;
    items_.push_back(
        {settings, first, uint32_t(indexCount), base, uint32_t(vertexCount), uint32_t(items_.size())});
}

void DrawList::AddMask(Texture* texture, const Matrix4x4& model, const LocalVertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount, float alphaCutoff, MaskRange range) {
    if (vertexCount == 0 || indexCount == 0) return;
    // Masks skip the view and transparency tests of AddMesh; white leaves their vertex colours
    // untinted.
    uint32_t base = PushVertices(model, vertices, vertexCount, Color::white());
    uint32_t first = PushIndices(base, indices, indexCount);
    NoteTexture(texture);
    masks_.push_back({texture, alphaCutoff, range, first, uint32_t(indexCount), base, uint32_t(vertexCount)});
}

void DrawList::DropUnreachedMasks() {
    auto reached = [&](const MaskItem& m) {
        return std::any_of(items_.begin(), items_.end(), [&](const DrawItem& d) {
            return d.settings.maskInteraction != MaskInteraction::None && m.range.Contains(d.settings.sorting);
        });
    };
    std::vector<MaskItem> kept;
    for (const MaskItem& m : masks_)
        if (reached(m)) kept.push_back(m);
    if (kept.size() == masks_.size()) return;
    // The dropped masks' vertices, indices and textures go too, so that two frames
    // that differ only in them compare equal.
    std::vector<WorldVertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(vertices_.size());
    indices.reserve(indices_.size());
    auto move = [&](uint32_t& firstVertex, uint32_t vertexCount, uint32_t& firstIndex, uint32_t indexCount) {
        const uint32_t base = uint32_t(vertices.size());
        vertices.insert(vertices.end(), vertices_.begin() + firstVertex, vertices_.begin() + firstVertex + vertexCount);
        const uint32_t first = uint32_t(indices.size());
        // Rebases each index to its range's new start: vertex 42 of a range moved from 40 to 10
        // becomes 12. This must happen before firstVertex is overwritten below.
        for (uint32_t i = 0; i < indexCount; ++i) indices.push_back(indices_[firstIndex + i] - firstVertex + base);
        firstVertex = base;
        firstIndex = first;
    };
    for (MaskItem& m : kept) move(m.firstVertex, m.vertexCount, m.firstIndex, m.indexCount);
    for (DrawItem& d : items_) move(d.firstVertex, d.vertexCount, d.firstIndex, d.indexCount);
    vertices_.swap(vertices);
    indices_.swap(indices);
    masks_.swap(kept);
    textures_.clear();
    for (const MaskItem& m : masks_) NoteTexture(m.texture);
    for (const DrawItem& d : items_) NoteTexture(d.settings.texture);
}

void DrawList::Sort() {
    if (sorted_) return;
    sorted_ = true;
    // Lower sorting comes first, then greater depth, so at equal sorting depth 8 precedes depth 5.
    // std::sort is not stable; the sequence number settles ties in the order of adding, which
    // keeps the result repeatable.
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.settings.sorting != b.settings.sorting) return a.settings.sorting < b.settings.sorting;
        if (a.settings.depth != b.settings.depth) return a.settings.depth > b.settings.depth;
        return a.sequence < b.sequence;
    });
}

// Element order counts, so compare lists at the same stage, both sorted or both not. Sizes are
// checked first to settle most differences cheaply; the culled count is left out.
bool DrawList::SameAs(const DrawList& o) const {
    return items_.size() == o.items_.size() && masks_.size() == o.masks_.size() &&
           vertices_.size() == o.vertices_.size() && indices_.size() == o.indices_.size() &&
           textures_ == o.textures_ && items_ == o.items_ && masks_ == o.masks_ && indices_ == o.indices_ &&
           vertices_ == o.vertices_;
}
