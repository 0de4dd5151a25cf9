#include "engine/platform/sdl/sdl_backend.hpp"

#include <SDL.h>

#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/sdl/gl_functions.hpp"
#include "engine/platform/input/input.hpp"
#include "engine/platform/sdl/sdl_window.hpp"
#include "engine/platform/web/accelerometer.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/gl/screen_capture.hpp"
#include "engine/render/screenshot_request.hpp"
#include "engine/ui/input_field.hpp"

SdlBackend::SdlBackend() : window_(std::make_unique<SdlWindow>()), render_(std::make_unique<RenderSystem>()) {}

SdlBackend::~SdlBackend() {
    if (accelerometer_) SDL_SensorClose(static_cast<SDL_Sensor*>(accelerometer_));
}

bool SdlBackend::Open(const Options& o, std::string* error) {
    WindowOptions w;
    w.width = o.width;
    w.height = o.height;
    w.headless = o.headless || NoDisplayAvailable();
    offscreen_ = w.headless;
    w.vsync = !o.bench;
    // Headless runs go as fast as they can; windows keep the game's 60 steps per second
    // (the main loop's StepClock).
    paced_ = !w.headless && !o.bench;
    // The benchmark times drawing, so it draws every frame, changed or not.
    drawEveryFrame_ = o.bench;
    if (!window_->Open(w, error)) return false;
    if (!render_->Init(error)) return false;
    // A phone's accelerometer, where SDL finds one; desktops tilt with the arrow keys.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        for (int i = 0; i < SDL_NumSensors(); ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
                accelerometer_ = SDL_SensorOpen(i);
                hasSensor_ = accelerometer_ != nullptr;
                break;
            }
        for (int i = 0; i < SDL_NumSensors(); ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_GYRO) Device::hasGyroscope = true;
    }
    int dw = window_->drawableWidth(), dh = window_->drawableHeight();
    Device::screenWidth = dw;
    Device::screenHeight = dh;
    // Dots per inch: SDL's display figure, unless the command line gave one.
    float ddpi = 0;
    if (!o.dpi && SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) Device::dpi = ddpi;
    return true;
}

void SdlBackend::DrawableSize(int& w, int& h) {
    w = window_->drawableWidth();
    h = window_->drawableHeight();
}

Vector2 SdlBackend::ToScreenPixels(float wx, float wy) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_->handle(), &ww, &wh);
    float sx = float(window_->drawableWidth()) / float(ww), sy = float(window_->drawableHeight()) / float(wh);
    // SDL counts from the top; the game's screen pixels count from the bottom.
    return {wx * sx, float(window_->drawableHeight()) - wy * sy};
}

void SdlBackend::RecordPointer(int frame, const char* what, Vector2 px) {
    if (!recorder) return;
    recorder->Add(frame, what, {px.x / float(window_->drawableWidth()), px.y / float(window_->drawableHeight())});
}

bool SdlBackend::PumpEvents(int frame) {
    frame_ = frame;
    bool keepGoing = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (window_->HandleEvent(e)) continue;
        if (e.type == SDL_TEXTINPUT) {
            // Typed text goes to the focused field through the input, as a script's does.
            Input::TypeText(e.text.text);
            if (recorder && InputField::focused()) recorder->AddText(frame, e.text.text);
            continue;
        }
        if (TextInput::HandleEvent(e)) continue;  // a focused text field takes the keys
        switch (e.type) {
            case SDL_QUIT: keepGoing = false; break;
            case SDL_APP_WILLENTERBACKGROUND:
                World::current().Broadcast([](Component* c) { c->OnApplicationPause(true); });
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                World::current().Broadcast([](Component* c) { c->OnApplicationPause(false); });
                break;
            case SDL_WINDOWEVENT:
                // The window system lost what the window showed: draw it again.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED) render_->ForgetDrawnFrame();
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    bool focus = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                    World::current().Broadcast([focus](Component* c) { c->OnApplicationFocus(focus); });
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                Input::touchSupported = true;
                Vector2 p{e.tfinger.x * float(window_->drawableWidth()),
                          (1 - e.tfinger.y) * float(window_->drawableHeight())};
                int finger = int(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN) Input::TouchDown(finger, p);
                else if (e.type == SDL_FINGERMOTION) Input::TouchMove(finger, p);
                else Input::TouchUp(finger, p);
                if (Input::touchCount() > 0 && Input::GetTouch(0).fingerId == finger)
                    RecordPointer(frame, e.type == SDL_FINGERDOWN ? "down" : e.type == SDL_FINGERUP ? "up" : "move", p);
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || Input::touchSupported) break;
                Input::MouseMove(ToScreenPixels(float(e.motion.x), float(e.motion.y)));
                if (mouseDown_) RecordPointer(frame, "move", ToScreenPixels(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                // A laptop with a touch screen: whichever the player used last leads.
                if (Input::touchSupported) {
                    if (Input::touchCount() > 0) break;
                    Input::touchSupported = false;
                }
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                Vector2 p = ToScreenPixels(float(e.button.x), float(e.button.y));
                Input::MouseButton(0, down, p);
                mouseDown_ = down;
                RecordPointer(frame, down ? "down" : "up", p);
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // Notches as the player turned them: a "natural" (flipped) wheel reads the other way.
                float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                Vector2 notches{e.wheel.preciseX * flip, e.wheel.preciseY * flip};
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                Vector2 at = ToScreenPixels(float(mx), float(my));
                Input::MouseMove(at);
                Input::MouseWheel(notches);
                if (recorder)
                    recorder->AddWheel(frame, {at.x / float(window_->drawableWidth()), at.y / float(window_->drawableHeight())},
                                       notches.y);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                std::string name = SDL_GetKeyName(e.key.keysym.sym);
                bool down = e.type == SDL_KEYDOWN;
                if (down && e.key.repeat) break;
                Input::Key(name, down);
                if (down && recorder) recorder->AddKey(frame, name);
                break;
            }
            default: break;
        }
    }
    DeviceAcceleration web;
    if (ReadWebAccelerometer(web)) Input::SetAcceleration(Vector3{web.x, web.y, web.z} / -SDL_STANDARD_GRAVITY);
    else if (hasSensor_) ReadSensors();
    else EmulateTiltFromKeys();
    return keepGoing;
}

void SdlBackend::ReadSensors() {
    float v[3] = {0, 0, 0};
    if (SDL_SensorGetData(static_cast<SDL_Sensor*>(accelerometer_), v, 3) == 0) {
        // SDL reports m/s² with gravity; the game reads g, with the screen facing up as (0, 0, −1).
        Input::SetAcceleration(Vector3{v[0], v[1], v[2]} / -SDL_STANDARD_GRAVITY);
    }
}

void SdlBackend::EmulateTiltFromKeys() {
    // Arrow keys tilt a desktop like a phone lying on the table.
    Vector3 a{0, 0, -1};
    if (Input::GetKey("left")) a.x -= 0.6f;
    if (Input::GetKey("right")) a.x += 0.6f;
    if (Input::GetKey("up")) a.y += 0.6f;
    if (Input::GetKey("down")) a.y -= 0.6f;
    a = a.normalized();
    // Unchanged keys leave the tilt alone: a tilt replayed from a script holds until
    // the next one, as on a phone, instead of falling back to level a frame later.
    if (a == keyTilt_) return;
    keyTilt_ = a;
    if (!(a == Input::acceleration) && recorder) recorder->AddTilt(frame_, a);
    Input::acceleration = a;
}

void SdlBackend::Draw() {
    // A frame that would show what the screen shows already is neither drawn nor presented.
    if (drawEveryFrame_) {
        render_->DrawFrame(window_->drawableWidth(), window_->drawableHeight());
        drew_ = true;
    } else {
        drew_ = render_->DrawFrameIfChanged(window_->drawableWidth(), window_->drawableHeight());
    }
    // Screenshots asked for during the frame show the frame as drawn.
    for (const std::string& path : TakeScreenshotRequests())
        if (!CaptureScreen(path)) Log::Warn("RENDER", "could not write the screenshot " + path);
    // Components that photograph the frame read it as drawn; an unchanged frame that was
    // not drawn again is drawn now, so the back buffer holds it.
    if (HasFrameCaptureRequests()) {
        const int w = window_->drawableWidth(), h = window_->drawableHeight();
        if (!drew_) {
            render_->DrawFrame(w, h);
            drew_ = true;
        }
        DeliverFrameCapture(ReadFramebuffer(w, h));
    }
}

void SdlBackend::Present() {
    // A frame that drew nothing new is not presented: an idle room leaves the
    // processor (and a phone's battery) alone.
    if (!drew_) return;
    window_->Present();
    // An offscreen surface has no swap chain to wait on: without this the driver
    // queues frame after frame (llvmpipe keeps each one's buffers, memory grows
    // without end) and an uncapped run would time submission, not drawing.
    if (offscreen_) gl.Finish();
}

bool SdlBackend::CaptureScreen(const std::string& path) {
    return render_->CaptureToPng(path, window_->drawableWidth(), window_->drawableHeight());
}
