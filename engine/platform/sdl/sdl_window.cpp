/*
 * Opens and closes the game's window with its GL context, and reads the window sizes given on the
 * command line. Open starts SDL's video if nobody has, sets the context attributes, then creates
 * the window and the context in that order; Close undoes this in reverse and also cleans up after
 * an Open that failed halfway. The drawable size is cached, so it is read again after opening,
 * after a full-screen switch and on size events.
 */
#include "engine/platform/sdl/sdl_window.hpp"

#include <SDL.h>

#include <cstdlib>

#include "engine/render/gl/texture.hpp"

bool DevicePresetSize(std::string_view name, int& width, int& height) {
    struct Preset {
        std::string_view name;
        int w, h;
    };
    static constexpr Preset presets[] = {{"phone", 1280, 720}, {"tall", 1560, 720}, {"tablet", 1024, 768}};
    for (const Preset& p : presets)
        if (p.name == name) {
            width = p.w;
            height = p.h;
            return true;
        }
    return false;
}

bool ParseWindowSize(std::string_view text, int& width, int& height) {
    size_t x = text.find_first_of("xX");
    // Refuses a missing number on either side, such as "x720" or "1280x".
    if (x == std::string_view::npos || x == 0 || x + 1 >= text.size()) return false;
    auto number = [](std::string_view s, int& out) {
        long v = 0;
        for (char c : s) {
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
            // Tested after each digit, so v stays below 163850 and a long string of digits cannot
            // overflow it.
            if (v > 16384) return false;  // no screen is larger; keeps the product in range
        }
        out = int(v);
        return v > 0;
    };
    int w = 0, h = 0;
    // Both halves are parsed before either output is written, so a bad text leaves the caller's
    // size alone. A second x, as in "1x2x3", fails as a non-digit.
    if (!number(text.substr(0, x), w) || !number(text.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

bool NoDisplayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        // A variable that is set but empty counts as no display.
        return v && *v;
    };
    return !set("DISPLAY") && !set("WAYLAND_DISPLAY");
#else
    return false;
#endif
}

bool SdlWindow::Open(const WindowOptions& options, std::string* error) {
    Close();
    auto fail = [&](const char* what) {
        // The message is read before Close, whose own SDL calls could replace it.
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        Close();
        return false;
    };
    headless_ = options.headless;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // The hint counts only when video starts, so it has to come before the init; with video
        // already running, the driver stays as it is.
        if (headless_) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video");
        ownsVideo_ = true;
    }
    // SDL reads these attributes when it creates the window and the context, so they are set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (headless_) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) return fail("window");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return fail("GL ES 3.0 context");
    SDL_GL_MakeCurrent(window_, context_);
    // Vsync paces the game at the display's rate; a benchmark wants it off.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    RefreshDrawableSize();
    return true;
}

void SdlWindow::Close() {
    if (context_) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        Texture::ForgetGpuContext();
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    // Video that was already running before Open is left running for whoever started it.
    if (ownsVideo_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ownsVideo_ = false;
    }
    drawableWidth_ = drawableHeight_ = 0;
    fullscreen_ = false;
}

void SdlWindow::RefreshDrawableSize() {
    if (!window_) return;
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
}

void SdlWindow::ToggleFullscreen() {
    if (!window_ || headless_) return;
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    RefreshDrawableSize();
}

bool SdlWindow::HandleEvent(const SDL_Event& event) {
    if (!window_) return false;
    // Only the first press is taken; repeats and the release of F11 return false and go on to the
    // caller.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
        ToggleFullscreen();
        return true;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(window_) &&
        (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)) {
        RefreshDrawableSize();
        return true;
    }
    return false;
}

void SdlWindow::Present() {
    if (window_) SDL_GL_SwapWindow(window_);
}
