#pragma once
// A sprite: a rectangle of a texture with the facts that place it in the world —
// pivot, pixels per unit and the nine-slice border. Scene fields name sprites as
// resources: "ui/back_btn" is a rectangle of an atlas page that the index
// art/ui/_atlas.json names (sprite_atlas.hpp), or else art/ui/back_btn.png, under
// the asset folders; either way with its optional sidecar art/ui/back_btn.json.
#include <memory>
#include <string>

#include "engine/core/math/vector.hpp"
#include "engine/render/gl/texture.hpp"

struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;  // pixels, origin lower left
};

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;  // pixels
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    PixelRect rect;                  // the part of the texture this sprite shows
    Vector2 pivot{0.5f, 0.5f};       // fractions of rect, origin lower left
    float pixelsPerUnit = 100.0f;
    SpriteBorder border;

    // The sprite of that name, loaded once; null (logged once) when there is none.
    static Sprite* Get(const std::string& name);
    static std::unique_ptr<Sprite> Load(const std::string& name);
    static constexpr const char* kResourceKind = "sprite";
    const std::string& resourceName() const { return name; }

    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name = {});

    // Size in scene units at scale 1.
    Vector2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    // Straight colour of the pixel at (x, y) within the sprite's rect.
    Color GetPixel(int x, int y) const;
};
