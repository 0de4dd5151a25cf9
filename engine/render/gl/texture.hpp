#pragma once
// An RGBA8 image, mirrored on the GPU once the renderer first draws it. Rows are
// stored bottom row first, so pixel (0, 0) is the lower left as on screen and in GL
// texture space.
//
// A texture read from a file holds only its size until it is first needed: the
// renderer decodes it for its first upload and lets the CPU copy go afterwards;
// reading its pixels (GetPixel, pixels()) decodes it again and keeps the copy
// from then on. So a page of sprites that are never drawn costs nothing, and a
// drawn one costs its GPU copy only. Textures made from pixels (camera frames,
// glyphs, photos) keep theirs: there is no file to read them from again.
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

    // A PNG (or anything stb_image reads) by its header: null when the file is
    // missing or no picture. The pixels are decoded when first needed.
    static std::shared_ptr<Texture> LoadFile(const std::string& path);
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgbaBottomUp);

    int width() const { return width_; }
    int height() const { return height_; }
    // Reading pixels keeps them on the CPU from then on.
    const std::vector<uint8_t>& pixels() const;
    // A copy of a rectangle (clamped to the texture), bottom row first, as a
    // texture of its own; a texture without a CPU copy decodes for it and lets the
    // decoded pixels go again.
    std::shared_ptr<Texture> CopyRegion(int x, int y, int width, int height) const;
    // Whether the pixels are on the CPU now (tests and memory checks).
    bool holdsPixels() const { return !pixels_.empty(); }

    // Straight (not premultiplied) colour; coordinates clamp to the edge.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // After writing pixels, the renderer uploads them again before the next draw.
    uint8_t* MutablePixels();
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
    mutable std::vector<uint8_t> pixels_;
    std::string file_;               // where the pixels can be read again; empty: nowhere
    mutable bool keepPixels_ = true;  // false while only the renderer has needed them
    mutable bool broken_ = false;     // the file failed to decode: transparent from then on
    unsigned glId_ = 0;
    unsigned contextGeneration_ = 0;
    bool dirty_ = true;
    uint64_t version_ = NextVersion();

    void Touch() { dirty_ = true; version_ = NextVersion(); }
    // Decodes the file into pixels_ when they are not there; false when it cannot.
    bool EnsurePixels() const;
    static bool Decode(const std::string& path, int width, int height, std::vector<uint8_t>& into);
    static uint64_t NextVersion();
};
