/*
 * Builds a sprite's triangles around its pivot. Both shape functions fill a grid of cut lines,
 * with a position and a texture coordinate for each, and FromGrid turns its cells into indexed
 * quads. A sliced sprite without a border takes the simple quad and scales it.
 */
#include "engine/render/sprites/sprite_geometry.hpp"

#include <algorithm>

namespace {

// Cut lines per axis, one more than there are cells. A simple sprite sets only the first two of
// each array, so nothing may read past `columns` and `rows`.
struct Grid {
    float x[4], y[4], u[4], v[4];
    int columns = 3, rows = 3;  // cells; a simple sprite is one cell
};

// Texture coordinates of the sprite's rect.
void RectUv(const Sprite& s, float& u0, float& v0, float& u1, float& v1) {
    float tw = s.texture ? float(s.texture->width()) : 1.0f;
    float th = s.texture ? float(s.texture->height()) : 1.0f;
    u0 = s.rect.x / tw;
    v0 = s.rect.y / th;
    u1 = (s.rect.x + s.rect.width) / tw;
    v1 = (s.rect.y + s.rect.height) / th;
}

SpriteShape FromGrid(const Grid& g, bool flipX, bool flipY, Color color) {
    SpriteShape shape;
    // Only positions are negated, not texture coordinates, so the picture mirrors about the pivot
    // at 0.
    float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
    int cols = g.columns + 1;
    for (int r = 0; r <= g.rows; ++r)
        for (int c = 0; c <= g.columns; ++c)
            shape.vertices[shape.vertexCount++] = {{g.x[c] * sx, g.y[r] * sy}, {g.u[c], g.v[r]}, color};
    // A flip turns the winding over; culling is off, so the order does not matter.
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c) {
            // Vertices run row by row from the bottom. With 3 columns a row has 4, so the cell at
            // row 1, column 2 has corners 6, 7, 10 and 11.
            uint16_t a = uint16_t(r * cols + c), b = uint16_t(a + 1), d = uint16_t(a + cols), e = uint16_t(d + 1);
            for (uint16_t i : {a, b, e, a, e, d}) shape.indices[shape.indexCount++] = i;
        }
    return shape;
}

}  // namespace

SpriteShape SimpleSpriteShape(const Sprite& sprite, bool flipX, bool flipY, Color color) {
    Grid g;
    g.columns = g.rows = 1;
    Vector2 size = sprite.size();
    // A sprite 200 pixels wide at 100 per unit with pivot 0.5 runs from -1 to 1.
    g.x[0] = -sprite.pivot.x * size.x;
    g.x[1] = g.x[0] + size.x;
    g.y[0] = -sprite.pivot.y * size.y;
    g.y[1] = g.y[0] + size.y;
    RectUv(sprite, g.u[0], g.v[0], g.u[1], g.v[1]);
    return FromGrid(g, flipX, flipY, color);
}

SpriteShape SlicedSpriteShape(const Sprite& sprite, Vector2 size, bool flipX, bool flipY, Color color) {
    if (sprite.border.IsZero()) {
        // No border: the whole picture stretches to the size.
        SpriteShape shape = SimpleSpriteShape(sprite, false, false, color);
        Vector2 own = sprite.size();
        // A sprite with no width or height of its own collapses to 0 instead of dividing by it.
        float kx = own.x > 0 ? size.x / own.x : 0, ky = own.y > 0 ? size.y / own.y : 0;
        for (int i = 0; i < shape.vertexCount; ++i) {
            shape.vertices[i].position.x *= kx * (flipX ? -1 : 1);
            shape.vertices[i].position.y *= ky * (flipY ? -1 : 1);
        }
        return shape;
    }
    const SpriteBorder& b = sprite.border;
    float ppu = sprite.pixelsPerUnit;
    float left = b.left / ppu, right = b.right / ppu, bottom = b.bottom / ppu, top = b.top / ppu;
    // Too small for both borders: shrink them together, as the corners must not overlap.
    if (left + right > size.x && left + right > 0) {
        // Borders of 0.3 and 0.1 in a width of 0.2 give k = 0.5, so 0.15 and 0.05, and the middle
        // column has no width left.
        float k = size.x / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > size.y && bottom + top > 0) {
        float k = size.y / (bottom + top);
        bottom *= k;
        top *= k;
    }
    Grid g;
    // The pivot is a fraction of the requested size, not of the sprite's own.
    float x0 = -sprite.pivot.x * size.x, y0 = -sprite.pivot.y * size.y;
    g.x[0] = x0;
    g.x[1] = x0 + left;
    g.x[2] = x0 + size.x - right;
    g.x[3] = x0 + size.x;
    g.y[0] = y0;
    g.y[1] = y0 + bottom;
    g.y[2] = y0 + size.y - top;
    g.y[3] = y0 + size.y;
    float u0, v0, u1, v1;
    RectUv(sprite, u0, v0, u1, v1);
    float tw = sprite.texture ? float(sprite.texture->width()) : 1.0f;
    float th = sprite.texture ? float(sprite.texture->height()) : 1.0f;
    g.u[0] = u0;
    // Texture cuts use the full border in pixels even when the corners were shrunk, so a small
    // corner shows its whole art squeezed.
    g.u[1] = u0 + b.left / tw;
    g.u[2] = u1 - b.right / tw;
    g.u[3] = u1;
    g.v[0] = v0;
    g.v[1] = v0 + b.bottom / th;
    g.v[2] = v1 - b.top / th;
    g.v[3] = v1;
    return FromGrid(g, flipX, flipY, color);
}
