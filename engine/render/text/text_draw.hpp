#pragma once
// Putting glyph quads into the renderer's draw list: one mesh per atlas page, with
// the same sorting and mask settings a sprite has.
#include <vector>

#include "engine/render/gl/draw_list.hpp"
#include "engine/render/text/atlas_textures.hpp"
#include "engine/render/text/glyph_quads.hpp"

struct TextDraw {
    const std::vector<GlyphQuad>* quads = nullptr;
    Matrix4x4 model;               // local units to world
    Color tint = Color::white();   // multiplies every glyph's colour (canvas group alpha goes here)
    SortingKey sorting;
    float depth = 0;
    MaskInteraction maskInteraction = MaskInteraction::None;
};

void AddText(DrawList& list, const TextDraw& draw, GlyphAtlas& atlas, AtlasTextures& textures);
