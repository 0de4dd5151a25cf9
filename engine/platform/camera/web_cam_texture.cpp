/*
 * Runs one camera at a time behind a texture. Play picks a backend from the device name and starts
 * it, Update polls it into the texture once per frame, and Stop drops it. A failed start and a
 * failure while polling both end in StartStandIn, after the failing device has been reported by
 * name.
 */
#include "engine/platform/camera/web_cam_texture.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/camera/camera_device.hpp"
#include "engine/platform/camera/camera_source.hpp"
#include "engine/platform/camera/v4l2_devices.hpp"
#include "engine/platform/camera/web_camera.hpp"
#include "engine/render/gl/texture.hpp"

WebCamTexture::WebCamTexture() : texture_(std::make_shared<Texture>(16, 16)) {}
WebCamTexture::~WebCamTexture() { Stop(); }

void WebCamTexture::Play() {
    Stop();
    std::string name = deviceName;
    if (name.empty()) name = DeviceCameras::Devices().front().name;
    if (DeviceCameras::HasFailed(name)) name = DeviceCameras::kStandInName;

    if (name == WebCamera::kFrontName || name == WebCamera::kBackName)
        source_ = MakeWebCameraSource(name == WebCamera::kFrontName);
    else if (name != DeviceCameras::kStandInName) {
        const std::string path = DeviceCameras::V4l2PathOf(name);
        if (!path.empty()) source_ = MakeV4l2Source(path);
    }
    // A null source, from a name without a path or a platform without that backend, takes the same
    // fallback as a failed Start.
    if (source_ && source_->Start(requestedWidth, requestedHeight)) {
        playingDevice_ = name;
        playing_ = true;
        return;
    }
    if (name != DeviceCameras::kStandInName) DeviceCameras::ReportFailure(name, "it did not start");
    StartStandIn();
}

void WebCamTexture::StartStandIn() {
    source_ = MakeStandInSource();
    source_->Start(requestedWidth, requestedHeight);
    playingDevice_ = DeviceCameras::kStandInName;
    playing_ = true;
}

void WebCamTexture::Stop() {
    if (source_) source_->Stop();
    source_.reset();
    playing_ = false;
}

bool WebCamTexture::Update() {
    if (!playing_ || !source_) return false;
    bool failed = false;
    // Poll may put a new Texture into texture_ when the frame size changes, so fetch texture()
    // again after an update.
    const bool fresh = source_->Poll(texture_, failed);
    if (failed) {
        DeviceCameras::ReportFailure(playingDevice_, "it stopped delivering");
        source_->Stop();
        StartStandIn();
    }
    return fresh;
}

int WebCamTexture::width() const { return texture_ ? texture_->width() : 0; }
int WebCamTexture::height() const { return texture_ ? texture_->height() : 0; }
