/*
 * Turns command-line options into window settings, then opens the window before the renderer and
 * closes it again if the renderer fails to start.
 */
#include "engine/render/game_screen.hpp"

WindowOptions WindowOptionsFor(const Options& options) {
    WindowOptions w;
    if (!DevicePresetSize(options.device, w.width, w.height)) DevicePresetSize("phone", w.width, w.height);
    // An explicit size replaces the preset only when both sides are positive.
    if (options.width > 0 && options.height > 0) {
        w.width = options.width;
        w.height = options.height;
    }
    w.headless = options.headless || (!options.screenshot.empty() && NoDisplayAvailable());
    w.vsync = !options.bench;
    return w;
}

bool GameScreen::Open(const WindowOptions& options, std::string* error) {
    if (!window_.Open(options, error)) return false;
    if (!system_.Init(error)) {
        window_.Close();
        return false;
    }
    return true;
}
