#pragma once
// The four faces a text draws with: regular, bold, italic and bold italic. Rich
// text picks the face by style; a face that lacks a character borrows it from the
// regular face before giving up with the missing-glyph box.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/text/font_face.hpp"

enum FontStyle : uint8_t { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

struct ResolvedGlyph {
    const FontFace* face = nullptr;
    int glyph = 0;  // 0: the missing-glyph box of `face`
};

class FontFamily {
public:
    // The DejaVu Sans faces from a folder (DejaVuSans.ttf, DejaVuSans-Bold.ttf,
    // DejaVuSans-Oblique.ttf, DejaVuSans-BoldOblique.ttf). Null without the regular
    // face; a missing styled face falls back to regular.
    static std::unique_ptr<FontFamily> LoadDejaVu(const std::string& folder);
    // Faces given directly (tests); null entries fall back to regular, which must be set.
    static std::unique_ptr<FontFamily> FromFaces(std::array<std::unique_ptr<FontFace>, 4> faces);

    const FontFace& Face(FontStyle style) const { return *face_[style]; }
    bool HasOwnFace(FontStyle style) const { return owned_[style] != nullptr; }
    ResolvedGlyph Resolve(uint32_t codepoint, FontStyle style) const;

    // Line metrics in ems, taken from the regular face so that a bold word does not
    // move its line.
    float ascent() const { return face_[Regular]->ascent(); }
    float descent() const { return face_[Regular]->descent(); }
    float lineHeight() const { return ascent() - descent() + face_[Regular]->lineGap(); }

private:
    std::array<std::unique_ptr<FontFace>, 4> owned_;
    std::array<const FontFace*, 4> face_{};
};
