// The browser's camera: getUserMedia plays into a hidden <video>; each frame the
// newest picture is drawn into a small canvas and its pixels copied into the
// texture. The browser asks the player for permission; a refusal, or no camera,
// marks the camera failed and the mirror shows its stand-in.
#include "engine/platform/camera/web_camera.hpp"

#include "engine/platform/camera/camera_pixels.hpp"
#include "engine/platform/camera/camera_source.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstring>

#include "engine/render/gl/texture.hpp"

// clang-format off
EM_JS(int, pimzel_cam_available, (), {
    return (navigator.mediaDevices && navigator.mediaDevices.getUserMedia) ? 1 : 0;
});

// state: 0 starting, 1 playing, 2 failed. Every start and stop begins a new
// generation: a slow answer to an earlier request (the mirror asks again while
// the player still decides) is stopped instead of replacing the newer stream.
EM_JS(void, pimzel_cam_start, (int facingUser, int w, int h), {
    const cam = Module.pimzelCam = Module.pimzelCam || {};
    if (cam.stream) cam.stream.getTracks().forEach(t => t.stop());
    const generation = cam.generation = (cam.generation || 0) + 1;
    cam.state = 0;
    cam.stream = null;
    const current = () => cam.generation === generation;
    const fail = why => {
        if (!current()) return;
        console.warn("camera: " + why);
        cam.state = 2;
    };
    const constraints = { audio: false, video: { facingMode: facingUser ? "user" : "environment", width: { ideal: w }, height: { ideal: h } } };
    let request;
    try {
        request = navigator.mediaDevices.getUserMedia(constraints);
    } catch (e) {
        fail(e);
        return;
    }
    request.then(stream => {
        if (!current()) { stream.getTracks().forEach(t => t.stop()); return; }
        cam.stream = stream;
        // A camera unplugged or taken by another app ends its track: the mirror
        // falls back to its stand-in instead of freezing on the last picture.
        stream.getVideoTracks().forEach(t => t.addEventListener("ended", () => fail("the picture ended")));
        cam.video = cam.video || document.createElement("video");
        cam.video.muted = true;
        cam.video.playsInline = true;
        cam.video.srcObject = stream;
        cam.video.play().then(() => { if (current()) cam.state = 1; }, e => fail(e));
    }, e => fail(e));
});

EM_JS(void, pimzel_cam_stop, (), {
    const cam = Module.pimzelCam;
    if (!cam) return;
    cam.generation = (cam.generation || 0) + 1;
    if (cam.stream) cam.stream.getTracks().forEach(t => t.stop());
    cam.stream = null;
    cam.state = 2;
});

EM_JS(int, pimzel_cam_state, (), { return Module.pimzelCam ? Module.pimzelCam.state : 2; });

// Copies the newest picture, scaled to at most maxSide, as RGBA rows top first;
// returns width * 65536 + height, or 0 when there is no new picture.
EM_JS(int, pimzel_cam_frame, (int ptr, int capacity, int maxSide), {
    const cam = Module.pimzelCam;
    if (!cam || cam.state !== 1 || !cam.video || cam.video.readyState < 2) return 0;
    let w = cam.video.videoWidth, h = cam.video.videoHeight;
    if (!w || !h) return 0;
    const k = Math.min(1, maxSide / Math.max(w, h));
    w = Math.max(2, Math.floor(w * k)); h = Math.max(2, Math.floor(h * k));
    if (w * h * 4 > capacity) return 0;
    cam.canvas = cam.canvas || document.createElement("canvas");
    if (cam.canvas.width !== w) cam.canvas.width = w;
    if (cam.canvas.height !== h) cam.canvas.height = h;
    const g = cam.canvas.getContext("2d", { willReadFrequently: true });
    g.drawImage(cam.video, 0, 0, w, h);
    HEAPU8.set(g.getImageData(0, 0, w, h).data, ptr);
    return w * 65536 + h;
});
// clang-format on

namespace {
class WebCameraSource : public CameraSource {
public:
    explicit WebCameraSource(bool facingUser) : facingUser_(facingUser) {}
    ~WebCameraSource() override { Stop(); }
    bool Start(int w, int h) override {
        pimzel_cam_start(facingUser_ ? 1 : 0, w, h);
        return true;
    }
    void Stop() override { pimzel_cam_stop(); }
    bool Poll(std::shared_ptr<Texture>& into, bool& failed) override {
        failed = pimzel_cam_state() == 2;
        if (failed) return false;
        constexpr int kSide = 640;  // enough for the mirror, cheap to copy every frame
        buffer_.resize(size_t(kSide) * kSide * 4);
        const int wh = pimzel_cam_frame(int(reinterpret_cast<intptr_t>(buffer_.data())), int(buffer_.size()), kSide);
        if (wh == 0) return false;
        const int w = wh / 65536, h = wh % 65536;
        CameraPixels::FlipRows(buffer_, w, h);
        if (!into || into->width() != w || into->height() != h) into = std::make_shared<Texture>(w, h);
        std::memcpy(into->MutablePixels(), buffer_.data(), size_t(w) * size_t(h) * 4);
        return true;
    }

private:
    bool facingUser_;
    std::vector<uint8_t> buffer_;
};
}  // namespace

bool WebCamera::Available() { return pimzel_cam_available() != 0; }
std::unique_ptr<CameraSource> MakeWebCameraSource(bool facingUser) {
    return std::make_unique<WebCameraSource>(facingUser);
}

#else

bool WebCamera::Available() { return false; }
std::unique_ptr<CameraSource> MakeWebCameraSource(bool) { return nullptr; }

#endif
