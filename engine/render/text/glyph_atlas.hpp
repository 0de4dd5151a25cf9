#pragma once
// Glyph bitmaps baked on demand into alpha-only atlas pages. A page is CPU data
// (one byte of coverage per pixel, rows bottom first like Texture, so v = 0 is the
// bottom row) with a dirty flag and the band of rows that changed, so the renderer
// uploads only when something new was baked.
#include <stb_rect_pack.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class FontFace;

struct AtlasPage {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;  // width * height, bottom row first
    bool dirty = false;
    int dirtyRowBegin = 0, dirtyRowEnd = 0;  // rows [begin, end) changed since the last upload
    int generation = 0;                      // counts bakes into this page

    void MarkUploaded() { dirty = false, dirtyRowBegin = dirtyRowEnd = 0; }
};

// Where a glyph's bitmap sits in its page and how it hangs off the pen position.
struct BakedGlyph {
    int page = -1;              // -1: nothing to draw (a space, or no room)
    int x = 0, y = 0;           // lower left pixel in the page
    int width = 0, height = 0;  // pixels, padding included
    int left = 0, bottom = 0;   // pixel offset of the bitmap's lower left from the pen (y up)
};

class GlyphAtlas {
public:
    static constexpr int kPadding = 1;          // empty pixels around each glyph against filtering bleed
    static constexpr int kMaxPixelSize = 256;   // larger sizes bake at this size and are scaled up

    explicit GlyphAtlas(int pageSize = 512);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph at a pixel size (the em in pixels), baked on first use.
    const BakedGlyph& Get(const FontFace& face, int glyph, int pixelSize);

    int pageSize() const { return pageSize_; }
    const std::vector<std::unique_ptr<AtlasPage>>& pages() const { return pages_; }
    AtlasPage& page(int index) { return *pages_[size_t(index)]; }
    // Drops every page and baked glyph (memory back; quads made before are stale).
    void Clear();
    // Changes with every Clear, so holders of quads know to rebuild them.
    int epoch() const { return epoch_; }

private:
    struct PageState;
    BakedGlyph Bake(const FontFace& face, int glyph, int pixelSize);
    bool Place(int w, int h, int& page, int& x, int& y);

    int pageSize_;
    int epoch_ = 0;
    std::vector<std::unique_ptr<AtlasPage>> pages_;
    std::vector<std::unique_ptr<PageState>> packers_;
    std::unordered_map<uint64_t, BakedGlyph> baked_;
};
