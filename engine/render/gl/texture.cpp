/*
 * Keeps an image as straight-alpha RGBA bytes, bottom row first, and turns it into a GL texture
 * when the renderer asks for one. A texture made from a file starts with its size alone;
 * EnsurePixels decodes the rest at the first read or upload. GpuHandle uploads when the pixels are
 * dirty or the GL context has been replaced, then drops pixels the file can give back, unless
 * pixels() or MutablePixels() has handed them out.
 */
#include "engine/render/gl/texture.hpp"

#include <stb_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/platform/sdl/gl_functions.hpp"

// Bumped when a GL context goes away; handles from an older generation are stale.
static unsigned currentGeneration = 1;

Texture::Texture(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(size_t(width_) * height_ * 4, 0) {}

Texture::~Texture() {
    // A name from an older generation went with its context, and the same number may now belong to
    // another texture.
    if (glId_ && contextGeneration_ == currentGeneration && gl.DeleteTextures) gl.DeleteTextures(1, &glId_);
}

void Texture::ForgetGpuContext() { ++currentGeneration; }

// One counter serves every texture, so no number comes back twice and TextureUse can tell apart
// two textures that had the same address.
uint64_t Texture::NextVersion() {
    static uint64_t next = 0;
    return ++next;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // Reads only the image's header, so the size is known without the cost of decoding.
    if (!stbi_info(path.c_str(), &w, &h, &channels) || w <= 0 || h <= 0) return nullptr;
    auto t = std::make_shared<Texture>();
    t->width_ = w;
    t->height_ = h;
    t->file_ = path;
    t->keepPixels_ = false;
    return t;
}

// On failure `into` is left as it was. A file whose size has changed counts as a failure, since
// the caller's buffers and arithmetic rest on the size read earlier.
bool Texture::Decode(const std::string& path, int width, int height, std::vector<uint8_t>& into) {
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load(1);
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    stbi_set_flip_vertically_on_load(0);  // a global of stb's: leave it as others expect
    if (!data || w != width || h != height) {
        stbi_image_free(data);
        return false;
    }
    // Straight into the texture's own storage: an atlas page is megabytes, and every
    // extra copy on the way would count in the peak memory.
    into.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return true;
}

// Returns false only when it fills in transparent pixels for an unreadable file. After that
// broken_ stops further decoding and warnings, even if GpuHandle drops the pixels and they have to
// be filled again.
bool Texture::EnsurePixels() const {
    if (!pixels_.empty() || file_.empty()) return true;
    if (!broken_ && Decode(file_, width_, height_, pixels_)) return true;
    if (!broken_) Log::Warn("RENDER", file_ + ": unreadable, or no longer of the size it had; it draws as nothing");
    broken_ = true;
    pixels_.assign(size_t(width_) * size_t(height_) * 4, 0);
    return false;
}

const std::vector<uint8_t>& Texture::pixels() const {
    // Set first, or the next upload would empty the vector the caller still refers to.
    keepPixels_ = true;
    EnsurePixels();
    return pixels_;
}

// The change is marked before the caller makes it, so write before the next GpuHandle and call
// again for later edits.
uint8_t* Texture::MutablePixels() {
    keepPixels_ = true;
    EnsurePixels();
    Touch();
    return pixels_.data();
}

std::shared_ptr<Texture> Texture::CopyRegion(int x, int y, int width, int height) const {
    x = Mathf::Clamp(x, 0, width_);
    y = Mathf::Clamp(y, 0, height_);
    // Cuts the region at the edge: x = 90 and width = 20 in a 100 wide texture leaves 10.
    width = Mathf::Clamp(width, 0, width_ - x);
    height = Mathf::Clamp(height, 0, height_ - y);
    // Decoded into a local, so copying a piece doesn't leave the whole page in memory.
    std::vector<uint8_t> decoded;
    const std::vector<uint8_t>* from = &pixels_;
    if (pixels_.empty() && !file_.empty() && !broken_) {
        if (!Decode(file_, width_, height_, decoded)) return std::make_shared<Texture>(width, height);
        from = &decoded;
    }
    std::vector<uint8_t> out(size_t(width) * size_t(height) * 4, 0);
    if (from->size() == size_t(width_) * size_t(height_) * 4)
        for (int row = 0; row < height; ++row)
            std::memcpy(&out[size_t(row) * size_t(width) * 4], &(*from)[(size_t(y + row) * size_t(width_) + size_t(x)) * 4],
                        size_t(width) * 4);
    return FromPixels(width, height, std::move(out));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgbaBottomUp) {
    auto t = std::make_shared<Texture>(width, height);
    // Bytes of the wrong length are ignored and the texture stays transparent.
    if (rgbaBottomUp.size() == t->pixels_.size()) t->pixels_ = std::move(rgbaBottomUp);
    t->Touch();
    return t;
}

Color Texture::GetPixel(int x, int y) const {
    if (width_ == 0 || height_ == 0) return Color::clear();
    const std::vector<uint8_t>& px = pixels();
    x = Mathf::Clamp(x, 0, width_ - 1);
    y = Mathf::Clamp(y, 0, height_ - 1);
    const uint8_t* p = &px[(size_t(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &MutablePixels()[(size_t(y) * width_ + x) * 4];
    const float v[4] = {c.r, c.g, c.b, c.a};
    // Adding a half rounds to nearest: 0.5 gives 127.5, stored as 128.
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(Mathf::Clamp01(v[i]) * 255.0f + 0.5f);
}

unsigned Texture::GpuHandle() {
    if (contextGeneration_ != currentGeneration) {
        glId_ = 0;
        dirty_ = true;
        contextGeneration_ = currentGeneration;
    }
    bool created = false;
    if (!glId_) {
        gl.GenTextures(1, &glId_);
        gl.BindTexture(GL_TEXTURE_2D, glId_);
        // No mipmaps are made, and GL's default minifying filter would need them.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        created = true;
    }
    if (dirty_) {
        EnsurePixels();
        // Premultiplied a strip of rows at a time: an atlas page is megabytes, and a
        // whole premultiplied copy beside the pixels and the driver's own would only
        // raise the peak memory.
        gl.BindTexture(GL_TEXTURE_2D, glId_);
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (created)
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        const size_t rowBytes = size_t(width_) * 4;
        // About 64 KB a strip: a 2048 wide page has 8192 byte rows, so 8 rows at once, and never
        // fewer than one.
        const int stripRows = std::max(1, int(65536 / std::max<size_t>(rowBytes, 1)));
        std::vector<uint8_t> premultiplied(rowBytes * size_t(std::min(stripRows, std::max(height_, 1))));
        for (int y0 = 0; y0 < height_; y0 += stripRows) {
            int rows = std::min(stripRows, height_ - y0);
            const uint8_t* src = pixels_.data() + size_t(y0) * rowBytes;
            for (size_t i = 0; i < size_t(rows) * rowBytes; i += 4) {
                unsigned a = src[i + 3];
                // Adding 127 rounds to nearest: 201 at alpha 128 is 100.9 and becomes 101, where
                // plain division gives 100.
                for (int c = 0; c < 3; ++c) premultiplied[i + c] = uint8_t((src[i + c] * a + 127) / 255);
                premultiplied[i + 3] = uint8_t(a);
            }
            gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, width_, rows, GL_RGBA, GL_UNSIGNED_BYTE, premultiplied.data());
        }
        dirty_ = false;
        // Only the renderer needed them, and the file has them if a reader comes.
        if (!keepPixels_ && !file_.empty()) std::vector<uint8_t>().swap(pixels_);
    }
    return glId_;
}
