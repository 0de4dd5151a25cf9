#pragma once
// An RGBA8 image kept on the CPU (puzzles read sprite pixels) and mirrored on the
// GPU once the renderer first draws it. Rows are stored bottom row first, so pixel
// (0, 0) is the lower left as on screen and in GL texture space.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math/color.hpp"

class Texture {
public:
    Texture() = default;
    Texture(int width, int height);  // transparent black
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Decodes a PNG (or anything stb_image reads); null when the file is missing or broken.
    static std::shared_ptr<Texture> LoadFile(const std::string& path);
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgbaBottomUp);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // Straight (not premultiplied) colour; coordinates clamp to the edge.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // After writing pixels, the renderer uploads them again before the next draw.
    uint8_t* MutablePixels() { Touch(); return pixels_.data(); }
    // Changes whenever the pixels may have changed; unique across all textures, so a
    // frame that saw (texture, version) can tell whether it would draw the same again.
    uint64_t version() const { return version_; }

    // GPU side, used by the renderer only. Uploads premultiplied alpha so linear
    // filtering does not bleed the colour of transparent pixels into edges.
    unsigned GpuHandle();
    // The renderer sets this once its GL context is gone, so no texture deletes into a dead one.
    static void ForgetGpuContext();

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    unsigned glId_ = 0;
    unsigned contextGeneration_ = 0;
    bool dirty_ = true;
    uint64_t version_ = NextVersion();

    void Touch() { dirty_ = true; version_ = NextVersion(); }
    static uint64_t NextVersion();
};
