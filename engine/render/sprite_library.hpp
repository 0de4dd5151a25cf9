#pragma once
// Sprites by name: "ui/back_btn" is <root>/ui/back_btn.png with an optional sidecar
// <root>/ui/back_btn.json giving "pivot", "border" (left, bottom, right, top) and "ppu".
// Each sprite loads once; a missing one is remembered as missing, not retried each frame.
#include <map>
#include <memory>
#include <string>

#include "engine/render/sprite.hpp"

class SpriteLibrary {
public:
    explicit SpriteLibrary(std::string root) : root_(std::move(root)) {}

    // Null when there is no such picture.
    std::shared_ptr<Sprite> Get(const std::string& name);
    void Add(const std::string& name, std::shared_ptr<Sprite> sprite) { sprites_[name] = std::move(sprite); }
    const std::string& root() const { return root_; }

    // The library of the built assets (assets/art), shared by every renderer.
    static SpriteLibrary& Assets();

private:
    std::string root_;
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
};

// Applies a sidecar's text to a sprite; false (sprite untouched) when the text is not valid.
bool ApplySpriteSidecar(Sprite& sprite, const std::string& json);
