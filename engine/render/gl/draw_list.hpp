#pragma once
// One frame's worth of things to draw, gathered by the renderer system and handed to
// the GL renderer. Every shape (sprite, sliced sprite, line, text quads) becomes world
// space triangles here, so the GL side only sorts, sets stencil state and batches.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math/math.hpp"
#include "engine/render/gl/texture.hpp"

struct SortingKey {
    int layer = 0;  // sort layer value (its place in the layer list, not its name)
    int order = 0;  // order within the layer
    auto operator<=>(const SortingKey&) const = default;
};

// The sprites a mask affects: sorting keys in (back, front].
struct MaskRange {
    SortingKey back{std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
    SortingKey front{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    bool Contains(SortingKey k) const { return back < k && k <= front; }
    static MaskRange All() { return {}; }
    bool operator==(const MaskRange&) const = default;
};

enum class MaskInteraction : uint8_t { None, VisibleInsideMask, VisibleOutsideMask };

// What every drawn shape shares.
struct DrawSettings {
    Texture* texture = nullptr;  // null draws untextured (white)
    SortingKey sorting;
    float depth = 0;             // distance to the camera; farther draws first
    MaskInteraction maskInteraction = MaskInteraction::None;
    bool operator==(const DrawSettings&) const = default;
};

// A vertex in the shape's own space before the model matrix (sprites keep z = 0).
struct LocalVertex {
    Vector3 position;
    Vector2 uv;
    Color color = Color::white();
};

// A vertex as uploaded: world position, texture coordinate, premultiplied colour.
struct WorldVertex {
    float x, y, z, u, v;
    uint8_t r, g, b, a;
    bool operator==(const WorldVertex&) const = default;
};

struct DrawItem {
    DrawSettings settings;
    uint32_t firstIndex = 0, indexCount = 0;    // into DrawList::indices
    uint32_t firstVertex = 0, vertexCount = 0;  // into DrawList::vertices
    uint32_t sequence = 0;                       // submission order breaks the last ties
    bool operator==(const DrawItem&) const = default;
};

struct MaskItem {
    Texture* texture = nullptr;
    float alphaCutoff = 0.2f;
    MaskRange range;
    uint32_t firstIndex = 0, indexCount = 0;
    uint32_t firstVertex = 0, vertexCount = 0;
    bool operator==(const MaskItem&) const = default;
};

// A texture as a frame saw it: the same address can come back for a new texture,
// and the same texture can change its pixels, so the version goes with it.
struct TextureUse {
    const Texture* texture = nullptr;
    uint64_t version = 0;
    bool operator==(const TextureUse&) const = default;
};

class DrawList {
public:
    void Clear();

    // Shapes that lie wholly outside this view (clip space of `viewProj`) are left
    // out when added; masks are always kept. Until set, everything in view is kept.
    // Shapes whose every vertex is wholly transparent are always left out.
    void CullTo(const Matrix4x4& viewProj);
    int culledCount() const { return culled_; }  // left out: outside the view or transparent

    // A shape of `vertices` and triangle `indices` (local to this shape), placed by
    // `model` and tinted by `tint`.
    void AddMesh(const DrawSettings& settings, const Matrix4x4& model, const LocalVertex* vertices,
                 size_t vertexCount, const uint16_t* indices, size_t indexCount, Color tint = Color::white());
    // A mask shape: the texture's alpha above the cutoff, for the sprites in `range`.
    void AddMask(Texture* texture, const Matrix4x4& model, const LocalVertex* vertices, size_t vertexCount,
                 const uint16_t* indices, size_t indexCount, float alphaCutoff, MaskRange range);

    // Leaves out every mask whose range holds no shape that draws inside or outside
    // a mask: it would change no pixel, and a mask that moves (the hidden cat's)
    // would make every frame differ from the last. Call once everything is added.
    void DropUnreachedMasks();

    // Sort layer, then sort order, then distance (farther first), then submission order.
    // Sorting a sorted list again does nothing.
    void Sort();

    // True when drawing this list would give the same picture as drawing `other`:
    // the same shapes in the same order over the same textures at the same versions.
    bool SameAs(const DrawList& other) const;

    const std::vector<WorldVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<DrawItem>& items() const { return items_; }
    const std::vector<MaskItem>& masks() const { return masks_; }

private:
    uint32_t PushVertices(const Matrix4x4& model, const LocalVertex* v, size_t n, Color tint);
    uint32_t PushIndices(uint32_t base, const uint16_t* idx, size_t n);

    std::vector<WorldVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<DrawItem> items_;
    std::vector<MaskItem> masks_;
    std::vector<TextureUse> textures_;  // every texture the shapes sample, in the order first used
    Matrix4x4 cullViewProj_;
    bool culling_ = false;
    bool sorted_ = true;
    int culled_ = 0;

    void NoteTexture(const Texture* t);
    bool OutsideView(size_t firstVertex) const;
    bool Transparent(size_t firstVertex) const;
};

// Straight colour to the premultiplied bytes the shader expects.
void PremultipliedBytes(Color c, uint8_t out[4]);
