#pragma once
// Draws a sprite in its object's local XY plane, sized by the sprite's pixels per
// unit (or by `size` when sliced), ordered by sort layer, sort order and distance.
#include "engine/core/objects/component.hpp"
#include "engine/render/named_enum_field.hpp"
#include "engine/render/sorting_layer.hpp"
#include "engine/render/sprites/sprite.hpp"
#include "engine/render/sprites/sprite_draw.hpp"

PIMZEL_NAMED_ENUM_FIELD(SpriteDrawMode, "simple", "sliced");
PIMZEL_NAMED_ENUM_FIELD(MaskInteraction, "none", "inside", "outside");

class SpriteRenderer : public Component {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    Sprite* sprite = nullptr;  // scene files: "sprite": "ui/back_btn"
    Color color = Color::white();
    bool flipX = false, flipY = false;
    SortingLayer sortingLayerName;  // a name ("Cat"), or a value in scene files
    int sortingOrder = 0;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size{1, 1};  // scene units, for sliced sprites
    MaskInteraction maskInteraction = MaskInteraction::None;

    void fields(FieldVisitor& f) override;

    // The drawn size in scene units before the object's scale.
    Vector2 drawnSize() const;

    // Every sprite renderer that exists, in creation order (the renderer filters).
    static const std::vector<SpriteRenderer*>& All();
};
