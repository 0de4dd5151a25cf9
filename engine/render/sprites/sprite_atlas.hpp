#pragma once
// Where a sprite lies in the atlas pages the content build packed (tools/atlaspack):
// each top-level art folder has an index art/<folder>/_atlas.json,
//   { "pages": [ { "file": "_atlas_0.png", "size": [w, h] } ],
//     "sprites": { "house/tv": { "page": 0, "rect": [x, y, w, h] } } }
// with rectangles in page pixels, origin lower left. A page is opened once and
// shared by every sprite on it while any of them lives; its pixels are decoded when
// a sprite of it is first drawn (texture.hpp).
#include <memory>
#include <optional>
#include <string>

#include "engine/render/sprites/sprite.hpp"

struct AtlasSpot {
    std::shared_ptr<Texture> page;
    PixelRect rect;
};

// The page and rectangle of the sprite of that name; none when its folder has no
// index or the index does not list it. A broken index or page is logged (naming
// the file) and reads as none, so the loader falls back to a picture of its own.
std::optional<AtlasSpot> FindInAtlas(const std::string& spriteName);
