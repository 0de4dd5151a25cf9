#pragma once
// Putting a sprite (or a mask made from one) into a draw list: the one path that
// sprite renderers, masks and tests share.
#include "engine/render/gl/draw_list.hpp"
#include "engine/render/sprites/sprite.hpp"

enum class SpriteDrawMode : uint8_t { Simple, Sliced };

struct SpriteDraw {
    const Sprite* sprite = nullptr;
    Matrix4x4 model;              // the object's local-to-world matrix
    Color color = Color::white();
    bool flipX = false, flipY = false;
    SortingKey sorting;
    float depth = 0;              // distance to the camera
    MaskInteraction maskInteraction = MaskInteraction::None;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size;                 // scene units, sliced only
};

void AddSprite(DrawList& list, const SpriteDraw& draw);
// The sprite's alpha above `alphaCutoff` becomes the mask shape for sprites in `range`.
void AddSpriteMask(DrawList& list, const Sprite& sprite, const Matrix4x4& model, float alphaCutoff, MaskRange range);
