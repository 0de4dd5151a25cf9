#pragma once
// Packing sprites into atlas pages: the content build's half of "a batch samples one
// texture". Pure functions over pixels, so tests run them without files.
#include <cstdint>
#include <string>
#include <vector>

// An RGBA8 picture, top row first (as PNG files and stb_image have it).
struct AtlasImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

struct AtlasInput {
    std::string name;  // the sprite's resource name ("house/tv")
    AtlasImage image;
    // Sprites drawn together (one wall of the room, say) share pages of their own,
    // so a view needs few pages decoded: each group starts a new page, in the
    // order of their numbers.
    int group = 0;
};

// Where a sprite went: its page and its rectangle in page pixels, origin at the
// page's lower left (as the game's textures and sprite rects count).
struct AtlasPlacement {
    std::string name;
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

struct AtlasResult {
    std::vector<AtlasImage> pages;
    std::vector<AtlasPlacement> placements;  // in input order
};

struct AtlasOptions {
    int pageSize = 2048;  // the largest texture every GL ES 3 device takes
    // Each sprite's edge pixels repeat this far around it, so linear filtering at
    // the sprite's edge reads its own colour, as clamping to a texture's edge did,
    // never a neighbour's.
    int extrude = 2;
};

// Packs every input: as many pages as needed, each cut down to what it holds, each
// holding one group's sprites only. A sprite too large for a page gets a page of
// its own size.
AtlasResult PackAtlas(const std::vector<AtlasInput>& inputs, const AtlasOptions& options = {});

// Which group each named sprite belongs to, from a page plan (the art folder's
// _pages.json: { "groups": [["house/fridge", ...], ...] }): the first list is
// group 1, and so on; a sprite no list names stays in group 0, packed last.
// Throws std::runtime_error with the reason when the plan is no such thing.
void ApplyPagePlan(const std::string& planJson, std::vector<AtlasInput>& inputs);

// The index the sprite loader reads: page files and each sprite's page and rectangle.
std::string AtlasIndexJson(const AtlasResult& result, const std::vector<std::string>& pageFiles);
