#include "engine/render/sprites/sprite.hpp"

#include "engine/core/math/mathf.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/render/sprites/sprite_atlas.hpp"
#include "engine/render/sprites/sprite_sidecar.hpp"

Sprite* Sprite::Get(const std::string& name) { return ResourceCache<Sprite>::Get(name); }

std::unique_ptr<Sprite> Sprite::Load(const std::string& name) {
    auto sprite = std::make_unique<Sprite>();
    sprite->name = name;
    // The built content packs sprites into atlas pages; a picture of its own (a
    // test's, or one outside every folder) is the way without one.
    if (auto spot = FindInAtlas(name)) {
        sprite->texture = std::move(spot->page);
        sprite->rect = spot->rect;
    } else {
        std::string path = Resources::FindFile("art/" + name, {".png"});
        if (path.empty()) return nullptr;
        auto texture = Texture::LoadFile(path);
        if (!texture) return nullptr;
        sprite->rect = {0, 0, float(texture->width()), float(texture->height())};
        sprite->texture = std::move(texture);
    }
    if (auto side = Resources::ReadText("art/" + name, {".json"})) ApplySpriteSidecar(*sprite, *side);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    if (texture) s->rect = {0, 0, float(texture->width()), float(texture->height())};
    s->texture = std::move(texture);
    return s;
}

Color Sprite::GetPixel(int x, int y) const {
    if (!texture || rect.width < 1 || rect.height < 1) return Color::clear();
    // Clamped to the sprite's own rect, so an atlas neighbour never shows through.
    x = Mathf::Clamp(x, 0, int(rect.width) - 1);
    y = Mathf::Clamp(y, 0, int(rect.height) - 1);
    return texture->GetPixel(int(rect.x) + x, int(rect.y) + y);
}
