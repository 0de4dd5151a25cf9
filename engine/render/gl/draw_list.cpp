#include "engine/render/gl/draw_list.hpp"

#include <algorithm>

#include "engine/core/math/mathf.hpp"

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    items_.clear();
    masks_.clear();
}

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
        WorldVertex w{p.x, p.y, p.z, v[i].uv.x, v[i].uv.y, 0, 0, 0, 0, 0, 0, 0, 0};
        PremultipliedBytes(v[i].color * tint, &w.r);
        vertices_.push_back(w);
    }
    return base;
}

uint32_t DrawList::PushIndices(uint32_t base, const uint16_t* idx, size_t n) {
    uint32_t first = uint32_t(indices_.size());
    for (size_t i = 0; i < n; ++i) indices_.push_back(base + idx[i]);
    return first;
}

void DrawList::AddMesh(const DrawSettings& settings, const Matrix4x4& model, const LocalVertex* vertices,
                       size_t vertexCount, const uint16_t* indices, size_t indexCount, Color tint) {
    if (vertexCount == 0 || indexCount == 0) return;
    uint32_t base = PushVertices(model, vertices, vertexCount, tint);
    uint32_t first = PushIndices(base, indices, indexCount);
    items_.push_back(
        {settings, first, uint32_t(indexCount), base, uint32_t(vertexCount), uint32_t(items_.size())});
}

void DrawList::AddMask(Texture* texture, const Matrix4x4& model, const LocalVertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount, float alphaCutoff, MaskRange range) {
    if (vertexCount == 0 || indexCount == 0) return;
    uint32_t base = PushVertices(model, vertices, vertexCount, Color::white());
    uint32_t first = PushIndices(base, indices, indexCount);
    masks_.push_back({texture, alphaCutoff, range, first, uint32_t(indexCount)});
}

void DrawList::Sort() {
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.settings.sorting != b.settings.sorting) return a.settings.sorting < b.settings.sorting;
        if (a.settings.depth != b.settings.depth) return a.settings.depth > b.settings.depth;
        return a.sequence < b.sequence;
    });
}
