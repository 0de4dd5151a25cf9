/*
 * Loads sprites from picture files under a root folder and keeps every answer in a map. Get looks
 * in the map first, then loads the texture and lets ApplySpriteSidecar adjust the new sprite.
 */
#include "engine/render/sprite_library.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#ifndef PIMZEL_ASSET_DIR
#define PIMZEL_ASSET_DIR "assets"
#endif

std::shared_ptr<Sprite> SpriteLibrary::Get(const std::string& name) {
    auto found = sprites_.find(name);
    if (found != sprites_.end()) return found->second;
    std::shared_ptr<Sprite> sprite;
    if (auto texture = Texture::LoadFile(root_ + "/" + name + ".png")) {
        sprite = Sprite::FromTexture(std::move(texture), name);
        std::ifstream side(root_ + "/" + name + ".json");
        if (side) {
            std::stringstream text;
            text << side.rdbuf();
            ApplySpriteSidecar(*sprite, text.str());
        }
    }
    // A null result is stored too, so a picture that appears later is not seen until Add replaces
    // the entry.
    sprites_[name] = sprite;
    return sprite;
}

SpriteLibrary& SpriteLibrary::Assets() {
    static SpriteLibrary library(std::string(PIMZEL_ASSET_DIR) + "/art");
    return library;
}

bool ApplySpriteSidecar(Sprite& sprite, const std::string& text) {
    // Bad text gives a discarded value here instead of an exception, and that fails the object
    // test. Comments in the text are allowed.
    auto j = nlohmann::json::parse(text, nullptr, false, true);
    if (!j.is_object()) return false;
    // Changes go to a copy, so a good pivot followed by a three-number border changes nothing.
    Sprite s = sprite;
    try {
        if (j.contains("pivot")) s.pivot = {j["pivot"].at(0).get<float>(), j["pivot"].at(1).get<float>()};
        if (j.contains("border")) {
            const auto& b = j["border"];
            s.border = {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(), b.at(3).get<float>()};
        }
        if (j.contains("ppu")) s.pixelsPerUnit = j["ppu"].get<float>();
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    if (!(s.pixelsPerUnit > 0)) return false;
    sprite = s;
    return true;
}
