#pragma once
// All sprites of one resource, in the sheet's order: a folder of pictures
// art/<sheet>/<sprite>.png with art/<sheet>/sheet.json naming them in order,
//   { "sprites": ["hello", "avatar", ...] }
// Each sprite loads as "<sheet>/<sprite>"; its short name is the part after the
// folder. A missing or broken sheet file is logged and gives no sprites; a
// missing picture is skipped.
#include <string>
#include <vector>

struct Sprite;

namespace SpriteSheet {
struct Entry {
    std::string name;  // the sprite's own name within the sheet ("hello")
    Sprite* sprite = nullptr;
};
// The sheet file is read once per sheet name.
std::vector<Entry> LoadAll(const std::string& sheet);
}  // namespace SpriteSheet
