#pragma once
// A live camera picture as a texture: choose a device by name, Play, and read
// the texture every frame. Until the first frame arrives the picture is 16×16
// (so "wider than 100 pixels" means a real picture has come). A camera that
// fails, or is refused by the player, is replaced by the stand-in camera at
// once, so a started picture always gets frames.
#include <memory>
#include <string>

class CameraSource;
class Texture;

class WebCamTexture {
public:
    WebCamTexture();
    ~WebCamTexture();
    WebCamTexture(const WebCamTexture&) = delete;
    WebCamTexture& operator=(const WebCamTexture&) = delete;

    std::string deviceName;      // a name of DeviceCameras::Devices(); empty: the first
    int requestedFPS = 60;
    int requestedWidth = 640, requestedHeight = 480;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // The camera the picture comes from now (the stand-in after a failure).
    const std::string& playingDevice() const { return playingDevice_; }

    // Takes the newest frame; call once per frame. True when the picture changed.
    bool Update();
    int width() const;
    int height() const;
    std::shared_ptr<Texture> texture() const { return texture_; }

private:
    std::unique_ptr<CameraSource> source_;
    std::shared_ptr<Texture> texture_;
    std::string playingDevice_;
    bool playing_ = false;

    void StartStandIn();
};
