/*
 * Loads up to four faces and finds the face and glyph for a character. owned_ is null where a
 * style has no face of its own, while face_ is filled for all four styles, so lookups need no null
 * check.
 */
#include "engine/render/text/font_family.hpp"

std::unique_ptr<FontFamily> FontFamily::LoadDejaVu(const std::string& folder) {
    // The order must follow the FontStyle values, which index the face arrays.
    static const char* const kFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                          "DejaVuSans-BoldOblique.ttf"};
    std::array<std::unique_ptr<FontFace>, 4> faces;
    for (int i = 0; i < 4; ++i) faces[size_t(i)] = FontFace::LoadFile(folder + "/" + kFiles[i]);
    return FromFaces(std::move(faces));
}

std::unique_ptr<FontFamily> FontFamily::FromFaces(std::array<std::unique_ptr<FontFace>, 4> faces) {
    if (!faces[Regular]) return nullptr;
    auto family = std::unique_ptr<FontFamily>(new FontFamily);
    family->owned_ = std::move(faces);
    for (int i = 0; i < 4; ++i)
        family->face_[size_t(i)] = family->owned_[size_t(i)] ? family->owned_[size_t(i)].get()
                                                            : family->owned_[Regular].get();
    // Bold italic without its own face is closer to bold than to italic.
    if (!family->owned_[BoldItalic] && family->owned_[Bold]) family->face_[BoldItalic] = family->owned_[Bold].get();
    return family;
}

ResolvedGlyph FontFamily::Resolve(uint32_t codepoint, FontStyle style) const {
    const FontFace* f = face_[style];
    // Glyph indices differ between faces, so the face is returned with the index and the caller
    // must use the two together: a bold character may come back with the regular face.
    if (int g = f->GlyphIndex(codepoint)) return {f, g};
    const FontFace* regular = face_[Regular];
    if (f != regular)
        if (int g = regular->GlyphIndex(codepoint)) return {regular, g};
    return {f, 0};
}
