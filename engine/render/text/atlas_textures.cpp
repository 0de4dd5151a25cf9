/*
 * Copies an atlas page's coverage into a texture of the same size, making the texture on first use
 * and afterwards writing only the dirty rows.
 */
#include "engine/render/text/atlas_textures.hpp"

Texture* AtlasTextures::Sync(GlyphAtlas& atlas, int index) {
    if (index < 0 || size_t(index) >= atlas.pages().size()) return nullptr;
    AtlasPage& page = atlas.page(index);
    if (textures_.size() <= size_t(index)) textures_.resize(size_t(index) + 1);
    auto& tex = textures_[size_t(index)];
    // A new texture holds none of the rows copied before, so it takes the whole page whatever the
    // dirty band says.
    bool fresh = !tex || tex->width() != page.width || tex->height() != page.height;
    if (fresh) tex = std::make_shared<Texture>(page.width, page.height);
    if (fresh || page.dirty) {
        int begin = fresh ? 0 : page.dirtyRowBegin, end = fresh ? page.height : page.dirtyRowEnd;
        uint8_t* rgba = tex->MutablePixels();
        for (int y = begin; y < end; ++y) {
            const uint8_t* a = page.alpha.data() + size_t(y) * size_t(page.width);
            uint8_t* o = rgba + size_t(y) * size_t(page.width) * 4;
            for (int x = 0; x < page.width; ++x, o += 4) o[0] = o[1] = o[2] = 255, o[3] = a[x];
        }
        // Empties the band, so a second AtlasTextures on the same atlas would miss these rows.
        page.MarkUploaded();
    }
    return tex.get();
}
