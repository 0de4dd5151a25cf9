// The stand-in camera: the drawn picture the game handed over (the room behind
// the player, as a camera facing the player sees it; the mirror flips it like
// any front camera's picture), with a slow breath of light so it reads as a
// live picture. Without a picture, soft grey.
#include <cmath>
#include <cstring>

#include "engine/platform/camera/camera_device.hpp"
#include "engine/platform/camera/camera_source.hpp"
#include "engine/render/gl/texture.hpp"

namespace {
class StandInSource : public CameraSource {
public:
    bool Start(int, int) override {
        running_ = true;
        frame_ = 0;
        return true;
    }
    void Stop() override { running_ = false; }
    bool Poll(std::shared_ptr<Texture>& into, bool& failed) override {
        failed = false;
        if (!running_) return false;
        const std::shared_ptr<Texture> picture = DeviceCameras::StandInPicture();
        const int w = picture ? picture->width() : 320, h = picture ? picture->height() : 240;
        if (!into || into->width() != w || into->height() != h) into = std::make_shared<Texture>(w, h);
        // Every fourth frame is plenty for a light that changes this slowly.
        if (frame_++ % 4 != 0) return false;
        const float light = 0.96f + 0.04f * std::sin(0.02f * float(frame_));
        uint8_t* out = into->MutablePixels();
        const size_t n = size_t(w) * size_t(h);
        if (!picture) {
            std::memset(out, 255, n * 4);
            for (size_t i = 0; i < n; ++i) out[i * 4] = out[i * 4 + 1] = out[i * 4 + 2] = uint8_t(200 * light);
            return true;
        }
        const std::vector<uint8_t>& in = picture->pixels();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* s = &in[(size_t(y) * size_t(w) + size_t(x)) * 4];
                uint8_t* d = &out[(size_t(y) * size_t(w) + size_t(x)) * 4];
                for (int c = 0; c < 3; ++c) d[c] = uint8_t(std::min(255.0f, float(s[c]) * light));
                d[3] = 255;
            }
        return true;
    }

private:
    bool running_ = false;
    int frame_ = 0;
};
}  // namespace

std::unique_ptr<CameraSource> MakeStandInSource() { return std::make_unique<StandInSource>(); }
