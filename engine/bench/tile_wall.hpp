#pragma once
// A wall laid with square tiles cut from tile sheets: `columns` x `rows` child
// sprites, one per tile, each `tilePixels` square, centred on the object's origin
// in its local XY plane. Neighbouring tiles come from different sheets in turn
// (tile (c, r) takes sheet (c + r) mod the sheet count) and walk through each
// sheet's cells, so the renderer meets the sheets interleaved, as a room full of
// different things would show them.
#include <memory>
#include <vector>

#include "engine/core/objects/component.hpp"
#include "engine/render/sprites/sprite.hpp"

class SpriteRenderer;

class TileWall : public Component {
public:
    std::vector<Sprite*> sheets;  // scene files: ["bench/tiles_butter", ...]
    int columns = 15, rows = 10;
    int tilePixels = 64;
    float pixelsPerUnit = 64;

    void fields(FieldVisitor& f) override;
    void Awake() override;

    // The tiles' renderers, row by row from the bottom left.
    const std::vector<SpriteRenderer*>& tiles() const { return tiles_; }

private:
    std::vector<std::unique_ptr<Sprite>> cells_;  // every sheet's cells, sheet after sheet
    std::vector<SpriteRenderer*> tiles_;
};
