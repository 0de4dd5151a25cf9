#pragma once
// The game's picture: the window (or, headless, an offscreen surface) and the
// renderer drawing the scene into it each frame. A platform backend forwards its
// Present, CaptureScreen and DrawableSize to this and calls DrawFrame from the
// frame loop's draw step.
#include <string>

#include "engine/platform/options.hpp"
#include "engine/platform/sdl_window.hpp"
#include "engine/render/render_system.hpp"

// Window settings from the command line: the device preset or --size, offscreen for
// --headless (or a screenshot with no display to show a window on), no vsync for --bench.
WindowOptions WindowOptionsFor(const Options& options);

class GameScreen {
public:
    bool Open(const WindowOptions& options, std::string* error = nullptr);
    void Close() { window_.Close(); }

    RenderStats DrawFrame() { return system_.DrawFrame(window_.drawableWidth(), window_.drawableHeight()); }
    void Present() { window_.Present(); }
    bool CaptureScreen(const std::string& pngPath) {
        return system_.CaptureToPng(pngPath, window_.drawableWidth(), window_.drawableHeight());
    }
    void DrawableSize(int& w, int& h) const {
        w = window_.drawableWidth();
        h = window_.drawableHeight();
    }
    // F11 and size changes; true when the event was the window's.
    bool HandleEvent(const SDL_Event& e) { return window_.HandleEvent(e); }

    SdlWindow& window() { return window_; }
    RenderSystem& renderSystem() { return system_; }

private:
    SdlWindow window_;
    RenderSystem system_;
};
