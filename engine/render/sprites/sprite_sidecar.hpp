#pragma once
// The JSON file beside a sprite's picture: "pivot" [x, y] (fractions, origin lower
// left), "border" [left, bottom, right, top] in pixels for nine-slicing, "ppu".
#include <string>

#include "engine/render/sprites/sprite.hpp"

// False, with the sprite untouched, when the text is not a valid sidecar.
bool ApplySpriteSidecar(Sprite& sprite, const std::string& json);
