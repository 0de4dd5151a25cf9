/*
 * Reads the bound framebuffer back into CPU memory and optionally saves it as a PNG. A failed read
 * leaves the image's width unset, which is how the saving function knows to stop.
 */
#include "engine/render/gl/screen_capture.hpp"

#include <cstring>

#include "engine/platform/sdl/gl_functions.hpp"

Image ReadFramebuffer(int width, int height) {
    Image image;
    if (width <= 0 || height <= 0 || !gl.ReadPixels) return image;
    image.width = width;
    image.height = height;
    std::vector<uint8_t> bottomUp(size_t(width) * height * 4);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    const size_t row = size_t(width) * 4;
    // GL's first row is the bottom one: with height 3, output row 0 comes from row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&image.rgba[size_t(y) * row], &bottomUp[size_t(height - 1 - y) * row], row);
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool CaptureScreenToPng(const std::string& path, int width, int height) {
    Image image = ReadFramebuffer(width, height);
    return image.width > 0 && Png::Save(path, image);
}
