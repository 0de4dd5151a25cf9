#include "engine/render/text/glyph_atlas.hpp"

#include <algorithm>

#include "engine/render/text/font_face.hpp"

struct GlyphAtlas::PageState {
    stbrp_context context{};
    std::vector<stbrp_node> nodes;
};

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize_(std::max(64, pageSize)) {}
GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::Clear() {
    pages_.clear();
    packers_.clear();
    baked_.clear();
    ++epoch_;
}

const BakedGlyph& GlyphAtlas::Get(const FontFace& face, int glyph, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    uint64_t key = (uint64_t(uint32_t(face.id())) << 40) | (uint64_t(pixelSize) << 24) | uint64_t(uint32_t(glyph) & 0xFFFFFF);
    auto it = baked_.find(key);
    if (it != baked_.end()) return it->second;
    return baked_.emplace(key, Bake(face, glyph, pixelSize)).first->second;
}

bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
    if (w > pageSize_ || h > pageSize_) return false;
    stbrp_rect r{};
    r.w = stbrp_coord(w);
    r.h = stbrp_coord(h);
    // Only the newest page is tried: older pages are nearly full, and retrying them
    // for every glyph would cost more than the few pixels it would win.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!packers_.empty()) {
            PageState& s = *packers_.back();
            if (stbrp_pack_rects(&s.context, &r, 1) && r.was_packed) {
                page = int(pages_.size()) - 1;
                x = r.x;
                y = r.y;
                return true;
            }
        }
        auto p = std::make_unique<AtlasPage>();
        p->width = p->height = pageSize_;
        p->alpha.assign(size_t(pageSize_) * size_t(pageSize_), 0);
        auto s = std::make_unique<PageState>();
        s->nodes.resize(size_t(pageSize_));
        stbrp_init_target(&s->context, pageSize_, pageSize_, s->nodes.data(), int(s->nodes.size()));
        pages_.push_back(std::move(p));
        packers_.push_back(std::move(s));
    }
    return false;
}

BakedGlyph GlyphAtlas::Bake(const FontFace& face, int glyph, int pixelSize) {
    BakedGlyph b;
    float scale = face.PixelScale(float(pixelSize));
    int x0, y0, x1, y1;  // stb_truetype's box: y grows downwards from the baseline
    stbtt_GetGlyphBitmapBox(&face.info(), glyph, scale, scale, &x0, &y0, &x1, &y1);
    int gw = x1 - x0, gh = y1 - y0;
    if (gw <= 0 || gh <= 0) return b;  // blank glyph (space)
    int w = gw + 2 * kPadding, h = gh + 2 * kPadding;
    int page, px, py;
    if (!Place(w, h, page, px, py)) return b;
    AtlasPage& p = *pages_[size_t(page)];
    // The page keeps its rows bottom first; stb_truetype writes top first, so it
    // starts at the glyph's top row and walks down with a negative stride.
    int topRow = py + kPadding + gh - 1;
    uint8_t* out = p.alpha.data() + size_t(topRow) * size_t(p.width) + size_t(px + kPadding);
    stbtt_MakeGlyphBitmap(&face.info(), out, gw, gh, -p.width, scale, scale, glyph);
    if (!p.dirty) p.dirtyRowBegin = py, p.dirtyRowEnd = py + h;
    p.dirtyRowBegin = std::min(p.dirtyRowBegin, py);
    p.dirtyRowEnd = std::max(p.dirtyRowEnd, py + h);
    p.dirty = true;
    ++p.generation;
    b.page = page;
    b.x = px;
    b.y = py;
    b.width = w;
    b.height = h;
    b.left = x0 - kPadding;
    b.bottom = -y1 - kPadding;
    return b;
}
