/*
 * Turns a sprite's local shape into an entry of the draw list, either as a visible mesh or as a
 * mask. The geometry comes from the sprite shape functions, and the model matrix is passed on
 * beside it.
 */
#include "engine/render/sprites/sprite_draw.hpp"

#include "engine/render/sprites/sprite_geometry.hpp"

void AddSprite(DrawList& list, const SpriteDraw& d) {
    if (!d.sprite || !d.sprite->texture || d.color.a <= 0) return;
    SpriteShape shape = d.drawMode == SpriteDrawMode::Sliced
                            ? SlicedSpriteShape(*d.sprite, d.size, d.flipX, d.flipY, d.color)
                            : SimpleSpriteShape(*d.sprite, d.flipX, d.flipY, d.color);
    DrawSettings s{d.sprite->texture.get(), d.sorting, d.depth, d.maskInteraction};
    // The shape's arrays have room for nine quads; the counts pass on only the filled part, 4
    // vertices and 6 indices for a simple sprite.
    list.AddMesh(s, d.model, shape.vertices.data(), size_t(shape.vertexCount), shape.indices.data(),
                 size_t(shape.indexCount));
}

void AddSpriteMask(DrawList& list, const Sprite& sprite, const Matrix4x4& model, float alphaCutoff, MaskRange range) {
    if (!sprite.texture) return;
    SpriteShape shape = SimpleSpriteShape(sprite, false, false, Color::white());
    list.AddMask(sprite.texture.get(), model, shape.vertices.data(), size_t(shape.vertexCount), shape.indices.data(),
                 size_t(shape.indexCount), alphaCutoff, range);
}
