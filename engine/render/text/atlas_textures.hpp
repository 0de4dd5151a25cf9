#pragma once
// The renderer draws RGBA textures; this mirrors each alpha-only atlas page into
// one (white, with the page's coverage as alpha) and copies only the rows a bake
// changed. Consuming the page's dirty flag happens here, once per page and frame.
#include <memory>
#include <vector>

#include "engine/render/text/glyph_atlas.hpp"
#include "engine/render/gl/texture.hpp"

class AtlasTextures {
public:
    // The texture of page `index`, brought up to date with the page.
    Texture* Sync(GlyphAtlas& atlas, int index);
    void Clear() { textures_.clear(); }

private:
    std::vector<std::shared_ptr<Texture>> textures_;
};
