#pragma once
// The window session: SDL events become Input (fingers, the mouse, keys, the
// accelerometer), each frame is drawn by the render system, and what the player
// does can be recorded as an input script. The frame loop calls it (through the
// session) for input first and for drawing and presenting last.
#include <memory>
#include <string>

#include "engine/platform/session.hpp"

class SdlWindow;
class RenderSystem;

class SdlBackend : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;
    // headless: the offscreen driver (screenshots without a display).
    bool Open(const Options& options, std::string* error);

    bool PumpEvents(int frame) override;
    void Draw() override;     // the render system draws the scene, when it changed
    void Present() override;  // swaps what was drawn (the main loop paces the frames)
    bool CaptureScreen(const std::string& pngPath) override;
    void DrawableSize(int& w, int& h) override;
    bool paced() const override { return paced_; }

private:
    Vector2 ToScreenPixels(float windowX, float windowY) const;
    void RecordPointer(int frame, const char* what, Vector2 px);
    void EmulateTiltFromKeys();
    void ReadSensors();

    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<RenderSystem> render_;
    void* accelerometer_ = nullptr;
    bool hasSensor_ = false;
    Vector3 keyTilt_{0, 0, -1};  // what the arrow keys said last
    bool mouseDown_ = false;
    bool offscreen_ = false;  // SDL's offscreen driver: no display, no swap chain
    int frame_ = 0;
    bool paced_ = true;
    bool drawEveryFrame_ = false;  // --bench
    bool drew_ = true;             // this frame was drawn (and wants presenting)
};
