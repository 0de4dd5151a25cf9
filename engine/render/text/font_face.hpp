#pragma once
// One TrueType face (regular, bold, ...) read with stb_truetype. Every metric is
// given in ems (fractions of the font size), so layout does not depend on the pixel
// size the glyphs are later rasterised at. Lookups are cached: layout asks for the
// same few dozen glyphs and pairs over and over.
#include <stb_truetype.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class FontFace {
public:
    // Null when the file is missing or not a font.
    static std::unique_ptr<FontFace> LoadFile(const std::string& path);
    static std::unique_ptr<FontFace> FromBytes(std::vector<unsigned char> bytes, std::string name = {});

    const std::string& name() const { return name_; }
    int id() const { return id_; }  // unique per loaded face, for cache keys
    const stbtt_fontinfo& info() const { return info_; }

    // Glyph index of a code point; 0 (the missing-glyph box) when the face lacks it.
    int GlyphIndex(uint32_t codepoint) const;
    // Advance width of a glyph, in ems.
    float Advance(int glyph) const;
    // Kerning between two glyphs, in ems (usually negative or zero).
    float Kerning(int left, int right) const;

    // Vertical metrics, in ems: ascent above the baseline (positive), descent below
    // (negative), and the gap the font asks for between lines.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }
    // stb_truetype's scale for a pixel size given as the em size.
    float PixelScale(float emPixels) const { return emScale_ * emPixels; }

private:
    FontFace() = default;
    bool Init(std::vector<unsigned char> bytes, std::string name);

    std::vector<unsigned char> bytes_;
    stbtt_fontinfo info_{};
    std::string name_;
    int id_ = 0;
    float emScale_ = 0;  // font units to ems
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    bool hasKerning_ = false;

    // Code points below 0x400 (Latin, Greek, Cyrillic) look up a flat table; the
    // rest (quotes, ellipsis, dashes) a map.
    static constexpr uint32_t kFlatCodepoints = 0x400;
    mutable std::vector<int> flatGlyph_;
    mutable std::unordered_map<uint32_t, int> otherGlyph_;
    mutable std::vector<float> advance_;  // by glyph index; NaN until asked
    mutable std::unordered_map<uint32_t, float> kerning_;
};
