#pragma once
// One running camera: started, asked for its newest frame once per frame, and
// stopped. The backends (V4L2, the browser, the stand-in) implement it.
#include <memory>
#include <string>

class Texture;

class CameraSource {
public:
    virtual ~CameraSource() = default;
    // False when the camera cannot start; the caller falls back to the stand-in.
    virtual bool Start(int requestedWidth, int requestedHeight) = 0;
    virtual void Stop() = 0;
    // Writes the newest frame into `into` (resizing it) when there is a new one.
    // Returns false when nothing new arrived; sets `failed` when the camera broke.
    virtual bool Poll(std::shared_ptr<Texture>& into, bool& failed) = 0;
};

// The backends; each returns null where it does not exist on this platform.
std::unique_ptr<CameraSource> MakeV4l2Source(const std::string& devicePath);
std::unique_ptr<CameraSource> MakeWebCameraSource(bool facingUser);
std::unique_ptr<CameraSource> MakeStandInSource();
