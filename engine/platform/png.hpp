#pragma once
// PNG encoding and decoding of RGBA images (rows top to bottom).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, top row first
};

namespace Png {
std::string Encode(const Image& img);
std::optional<Image> Decode(const std::string& bytes);
// Decodes only a picture of at most maxSide pixels each way: its size is read
// from the header first, so a small file that claims 16384 x 16384 pixels costs
// nothing. `why` says what is wrong with a refused one.
std::optional<Image> DecodeWithin(const std::string& bytes, int maxSide, std::string& why);
std::optional<Image> Load(const std::string& path);
bool Save(const std::string& path, const Image& img);
}  // namespace Png
