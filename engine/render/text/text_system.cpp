/*
 * Keeps the fonts, atlas and textures in one static state, built on the first accessor call, while
 * the font search waits for the first Fonts().
 */
#include "engine/render/text/text_system.hpp"

#include <filesystem>
#include <memory>

#include "engine/core/log.hpp"
#include "engine/core/scene/resources.hpp"

namespace {

std::unique_ptr<FontFamily> LoadFonts() {
    std::vector<std::string> folders;
    std::string found = Resources::FindFile("fonts/DejaVuSans.ttf", {""});
    if (!found.empty()) folders.push_back(std::filesystem::path(found).parent_path().string());
#ifdef PIMZEL_ASSET_DIR
    folders.push_back(std::string(PIMZEL_ASSET_DIR) + "/fonts");
#endif
    folders.push_back("/usr/share/fonts/truetype/dejavu");
    // The first folder that yields a family wins, so push order is priority.
    for (const std::string& f : folders)
        if (auto family = FontFamily::LoadDejaVu(f)) return family;
    Log::Error("TEXT", "missing resource: font DejaVuSans.ttf; texts stay empty");
    return nullptr;
}

struct State {
    bool loaded = false;
    std::unique_ptr<FontFamily> fonts;
    GlyphAtlas atlas;
    AtlasTextures textures;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

const FontFamily* TextSystem::Fonts() {
    State& s = S();
    // The flag is set even when the load returns null, so a failed search is not repeated on each
    // call.
    if (!s.loaded) s.fonts = LoadFonts(), s.loaded = true;
    return s.fonts.get();
}

GlyphAtlas& TextSystem::Atlas() { return S().atlas; }
AtlasTextures& TextSystem::Textures() { return S().textures; }
