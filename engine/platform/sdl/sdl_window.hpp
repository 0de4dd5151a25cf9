#pragma once
// The game's one window with its GL ES 3.0 context. Headless runs use SDL's
// offscreen video driver, which renders through EGL with no display server, so a
// screenshot taken there is the same picture a window would show.
#include <string>
#include <string_view>

union SDL_Event;
struct SDL_Window;

struct WindowOptions {
    int width = 1280, height = 720;  // window size in screen points
    bool headless = false;           // offscreen driver, nothing shown
    bool vsync = true;               // off for benchmarks
    std::string title = "Pimzel";
};

// "phone" 1280x720, "tall" 1560x720, "tablet" 1024x768; false for another name.
bool DevicePresetSize(std::string_view name, int& width, int& height);
// "WxH" with both positive; false otherwise.
bool ParseWindowSize(std::string_view text, int& width, int& height);
// No X or Wayland display to open a window on (a screenshot then goes offscreen).
bool NoDisplayAvailable();

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow() { Close(); }
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Creates the window and a current ES 3.0 context with an 8-bit stencil buffer.
    // Call before anything else starts SDL's video, so the headless driver can be chosen.
    bool Open(const WindowOptions& options, std::string* error = nullptr);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // The size in pixels GL draws at; larger than the window on high-DPI screens.
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }

    // F11 toggles full screen; size changes update the drawable size. True when the
    // event was the window's own business.
    bool HandleEvent(const SDL_Event& event);
    void ToggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    bool headless() const { return headless_; }

    void Present();
    SDL_Window* handle() const { return window_; }

private:
    void RefreshDrawableSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    bool fullscreen_ = false;
    bool headless_ = false;
    bool ownsVideo_ = false;
};
