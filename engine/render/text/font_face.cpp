/*
 * Loads a TrueType face and answers glyph, advance and kerning queries in ems. LoadFile passes the
 * file's bytes to FromBytes, which returns a face only if Init accepts them. The query methods are
 * const but fill mutable caches, so calls on one face from several threads need a lock.
 */
#include "engine/render/text/font_face.hpp"

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

std::unique_ptr<FontFace> FontFace::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path becomes
    // the name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    return FromBytes(std::move(bytes), name);
}

std::unique_ptr<FontFace> FontFace::FromBytes(std::vector<unsigned char> bytes, std::string name) {
    std::unique_ptr<FontFace> face(new FontFace);
    if (!face->Init(std::move(bytes), std::move(name))) return nullptr;
    return face;
}

bool FontFace::Init(std::vector<unsigned char> bytes, std::string name) {
    static int nextId = 1;
    // stb_truetype keeps a pointer into this buffer, so the bytes must be in place before
    // stbtt_InitFont and stay unchanged while info_ is used.
    bytes_ = std::move(bytes);
    name_ = std::move(name);
    if (bytes_.size() < 12) return false;
    int offset = stbtt_GetFontOffsetForIndex(bytes_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info_, bytes_.data(), offset)) return false;
    id_ = nextId++;
    // The scale for an em of one pixel turns font units into ems: at 2048 units per em, an advance
    // of 1024 becomes 0.5.
    emScale_ = stbtt_ScaleForMappingEmToPixels(&info_, 1.0f);
    int a, d, g;
    stbtt_GetFontVMetrics(&info_, &a, &d, &g);
    ascent_ = a * emScale_;
    descent_ = d * emScale_;
    lineGap_ = g * emScale_;
    hasKerning_ = info_.kern != 0 || info_.gpos != 0;
    flatGlyph_.assign(kFlatCodepoints, -1);
    advance_.assign(size_t(info_.numGlyphs), std::numeric_limits<float>::quiet_NaN());
    return true;
}

int FontFace::GlyphIndex(uint32_t cp) const {
    if (cp < kFlatCodepoints) {
        int& g = flatGlyph_[cp];
        // A character the face lacks is stored as 0, so misses are cached too; only -1 means not
        // looked up yet.
        if (g < 0) g = stbtt_FindGlyphIndex(&info_, int(cp));
        return g;
    }
    auto it = otherGlyph_.find(cp);
    if (it != otherGlyph_.end()) return it->second;
    int g = stbtt_FindGlyphIndex(&info_, int(cp));
    otherGlyph_.emplace(cp, g);
    return g;
}

float FontFace::Advance(int glyph) const {
    if (glyph < 0 || size_t(glyph) >= advance_.size()) return 0;
    float& a = advance_[size_t(glyph)];
    if (std::isnan(a)) {
        int adv, lsb;
        stbtt_GetGlyphHMetrics(&info_, glyph, &adv, &lsb);
        a = adv * emScale_;
    }
    return a;
}

float FontFace::Kerning(int left, int right) const {
    if (!hasKerning_ || left <= 0 || right <= 0) return 0;
    // Packs both indices into 32 bits: left 3 and right 5 give 0x30005. A larger index would
    // overlap the other half, so such pairs bypass the cache.
    uint32_t key = (uint32_t(left) << 16) ^ uint32_t(right);
    if (left < 65536 && right < 65536) {
        auto it = kerning_.find(key);
        if (it != kerning_.end()) return it->second;
    }
    float k = stbtt_GetGlyphKernAdvance(&info_, left, right) * emScale_;
    if (left < 65536 && right < 65536) kerning_.emplace(key, k);
    return k;
}
