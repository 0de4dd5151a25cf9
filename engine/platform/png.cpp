/*
 * Turns images into PNG bytes and back through stb, with Load and Save as file wrappers around
 * Decode and Encode. A picture that cannot be encoded gives an empty string, and bytes that cannot
 * be decoded give an empty optional.
 */
#include "engine/platform/png.hpp"

#include <fstream>
#include <sstream>

#include <stb_image.h>
#include <stb_image_write.h>

namespace {
void Append(void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size_t(size));
}
}  // namespace

std::string Png::Encode(const Image& img) {
    std::string out;
    // A 2x2 image needs at least 16 bytes; surplus bytes pass and are ignored.
    if (img.width <= 0 || img.height <= 0 || img.rgba.size() < size_t(img.width) * size_t(img.height) * 4) return out;
    stbi_write_png_to_func(Append, &out, img.width, img.height, 4, img.rgba.data(), img.width * 4);
    return out;
}

std::optional<Image> Png::Decode(const std::string& bytes) {
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()),
                                              &w, &h, &n, 4);
    if (!px) return std::nullopt;
    // The 4 passed above makes stb return four bytes per pixel whatever channel count the file
    // has.
    Image img{w, h, std::vector<uint8_t>(px, px + size_t(w) * size_t(h) * 4)};
    stbi_image_free(px);
    return img;
}

std::optional<Image> Png::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return Decode(ss.str());
}

bool Png::Save(const std::string& path, const Image& img) {
    std::string bytes = Encode(img);
    // Leaves before the file is opened, because opening it would truncate what is there.
    if (bytes.empty()) return false;
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}
