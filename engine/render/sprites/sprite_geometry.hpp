#pragma once
// The local-space triangles of a sprite: one quad, or nine for a sliced sprite whose
// corners keep their size while edges and middle stretch. Flips mirror about the
// pivot, as the sprite's own origin.
#include <array>
#include <cstdint>

#include "engine/render/gl/draw_list.hpp"
#include "engine/render/sprites/sprite.hpp"

struct SpriteShape {
    std::array<LocalVertex, 16> vertices;
    std::array<uint16_t, 54> indices;
    int vertexCount = 0;
    int indexCount = 0;
};

// The sprite at its own size (pixels / pixels per unit).
SpriteShape SimpleSpriteShape(const Sprite& sprite, bool flipX, bool flipY, Color color);
// The sprite drawn at `size` scene units using its border; borders shrink in proportion
// when the size is smaller than the two borders together.
SpriteShape SlicedSpriteShape(const Sprite& sprite, Vector2 size, bool flipX, bool flipY, Color color);
