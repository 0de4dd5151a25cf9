#pragma once
// The game's one set of fonts and glyph atlas, shared by every text view, so a
// glyph is baked once however many texts show it.
#include "engine/render/text/atlas_textures.hpp"
#include "engine/render/text/font_family.hpp"
#include "engine/render/text/glyph_atlas.hpp"

namespace TextSystem {
// The DejaVu faces, loaded on first use from <assets>/fonts (then the system's
// DejaVu folder). Null, logged once, when no regular face is found.
const FontFamily* Fonts();
GlyphAtlas& Atlas();
AtlasTextures& Textures();
}  // namespace TextSystem
