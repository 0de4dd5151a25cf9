#pragma once
// A mask shape: where its sprite's alpha is above `alphaCutoff`, sprites that draw
// inside masks show and sprites that draw outside are hidden, for the sprites whose
// sort layer and order lie after the back and up to the front of its range (all
// sprites unless `isCustomRange`).
#include "engine/core/objects/component.hpp"
#include "engine/render/gl/draw_list.hpp"
#include "engine/render/sorting_layer.hpp"
#include "engine/render/sprites/sprite.hpp"

class SpriteMask : public Component {
public:
    SpriteMask();
    ~SpriteMask() override;

    Sprite* sprite = nullptr;
    float alphaCutoff = 0.2f;
    bool isCustomRange = false;
    SortingLayer frontSortingLayer;
    int frontSortingOrder = 0;
    SortingLayer backSortingLayer;
    int backSortingOrder = 0;

    void fields(FieldVisitor& f) override;
    MaskRange range() const;

    static const std::vector<SpriteMask*>& All();
};
