#include "engine/render/gl/texture.hpp"

#include <stb_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/math/mathf.hpp"
#include "engine/platform/sdl/gl_functions.hpp"

// Bumped when a GL context goes away; handles from an older generation are stale.
static unsigned currentGeneration = 1;

Texture::Texture(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(size_t(width_) * height_ * 4, 0) {}

Texture::~Texture() {
    if (glId_ && contextGeneration_ == currentGeneration && gl.DeleteTextures) gl.DeleteTextures(1, &glId_);
}

void Texture::ForgetGpuContext() { ++currentGeneration; }

uint64_t Texture::NextVersion() {
    static uint64_t next = 0;
    return ++next;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load(1);
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    stbi_set_flip_vertically_on_load(0);  // a global of stb's: leave it as others expect
    if (!data) return nullptr;
    // Straight into the texture's own storage: an atlas page is megabytes, and every
    // extra copy on the way would count in the peak memory.
    auto t = std::make_shared<Texture>(w, h);
    std::memcpy(t->pixels_.data(), data, t->pixels_.size());
    stbi_image_free(data);
    return t;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgbaBottomUp) {
    auto t = std::make_shared<Texture>(width, height);
    if (rgbaBottomUp.size() == t->pixels_.size()) t->pixels_ = std::move(rgbaBottomUp);
    t->Touch();
    return t;
}

Color Texture::GetPixel(int x, int y) const {
    if (width_ == 0 || height_ == 0) return Color::clear();
    x = Mathf::Clamp(x, 0, width_ - 1);
    y = Mathf::Clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    const float v[4] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(Mathf::Clamp01(v[i]) * 255.0f + 0.5f);
    Touch();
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
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        created = true;
    }
    if (dirty_) {
        // Premultiplied a strip of rows at a time: an atlas page is megabytes, and a
        // whole premultiplied copy beside the pixels and the driver's own would only
        // raise the peak memory.
        gl.BindTexture(GL_TEXTURE_2D, glId_);
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (created)
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        const size_t rowBytes = size_t(width_) * 4;
        const int stripRows = std::max(1, int(65536 / std::max<size_t>(rowBytes, 1)));
        std::vector<uint8_t> premultiplied(rowBytes * size_t(std::min(stripRows, std::max(height_, 1))));
        for (int y0 = 0; y0 < height_; y0 += stripRows) {
            int rows = std::min(stripRows, height_ - y0);
            const uint8_t* src = pixels_.data() + size_t(y0) * rowBytes;
            for (size_t i = 0; i < size_t(rows) * rowBytes; i += 4) {
                unsigned a = src[i + 3];
                for (int c = 0; c < 3; ++c) premultiplied[i + c] = uint8_t((src[i + c] * a + 127) / 255);
                premultiplied[i + 3] = uint8_t(a);
            }
            gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, width_, rows, GL_RGBA, GL_UNSIGNED_BYTE, premultiplied.data());
        }
        dirty_ = false;
    }
    return glId_;
}
