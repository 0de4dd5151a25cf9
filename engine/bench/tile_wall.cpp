#include "engine/bench/tile_wall.hpp"

#include <string>

#include "engine/core/objects/component_registry.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"

REGISTER_COMPONENT(TileWall, ExecutionOrder::Default);

namespace {
constexpr const char* kHolder = "tiles";
}

void TileWall::fields(FieldVisitor& f) {
    f("sheets", sheets);
    f("columns", columns);
    f("rows", rows);
    // Both divide: a zero would cut no tiles and place them at infinity.
    f("tilePixels", tilePixels, {1, 4096});
    f("pixelsPerUnit", pixelsPerUnit, {0.001, 1e6});
}

void TileWall::Awake() {
    // A copy of a built wall brings tiles that show the original's cells: lay them anew.
    if (Transform* old = transform()->Find(kHolder)) Destroy(old->gameObject());
    cells_.clear();
    tiles_.clear();
    if (tilePixels <= 0 || !(pixelsPerUnit > 0)) return;  // set from code, past the scene file's check
    std::vector<int> firstCell;  // per sheet, into cells_
    for (Sprite* sheet : sheets) {
        firstCell.push_back(int(cells_.size()));
        if (!sheet || !sheet->texture) continue;
        int across = int(sheet->rect.width) / tilePixels, down = int(sheet->rect.height) / tilePixels;
        for (int y = 0; y < down; ++y)
            for (int x = 0; x < across; ++x) {
                auto cell = std::make_unique<Sprite>();
                cell->name = sheet->name + "#" + std::to_string(cells_.size() - size_t(firstCell.back()));
                cell->texture = sheet->texture;
                cell->rect = {sheet->rect.x + float(x * tilePixels), sheet->rect.y + float(y * tilePixels),
                              float(tilePixels), float(tilePixels)};
                cell->pixelsPerUnit = pixelsPerUnit;
                cells_.push_back(std::move(cell));
            }
    }
    firstCell.push_back(int(cells_.size()));
    if (cells_.empty() || columns <= 0 || rows <= 0) return;

    Transform* holder = World::current().CreateObject(kHolder, transform())->transform;
    float unit = float(tilePixels) / pixelsPerUnit;
    int sheetCount = int(sheets.size());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            int sheet = (c + r) % sheetCount;
            int count = firstCell[size_t(sheet) + 1] - firstCell[size_t(sheet)];
            if (count == 0) continue;  // a missing sheet leaves its tiles out
            // Along the row each sheet comes back every sheetCount tiles: step through its cells.
            int cell = firstCell[size_t(sheet)] + ((c / sheetCount) + r * 5) % count;
            GameObject* tile = World::current().CreateObject("tile " + std::to_string(c) + "," + std::to_string(r), holder);
            tile->transform->localPosition = {(float(c) - float(columns - 1) / 2) * unit,
                                              (float(r) - float(rows - 1) / 2) * unit, 0};
            auto* sr = tile->AddComponent<SpriteRenderer>();
            sr->sprite = cells_[size_t(cell)].get();
            tiles_.push_back(sr);
        }
}
