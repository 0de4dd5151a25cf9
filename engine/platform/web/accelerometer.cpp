#include "engine/platform/web/accelerometer.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>

namespace {

bool listening = false;
bool haveReading = false, haveRate = false;
DeviceAcceleration latest;
DeviceRotationRate latestRate;

// The browser reports in the device's natural (portrait) frame; this turns a vector's
// screen-plane part into the frame of the screen as it is rotated now, so landscape play
// reads the same.
void ToScreenFrame(float dx, float dy, float& x, float& y) {
    EmscriptenOrientationChangeEvent o;
    int angle = emscripten_get_orientation_status(&o) == EMSCRIPTEN_RESULT_SUCCESS ? o.orientationAngle : 0;
    switch (((angle % 360) + 360) % 360) {
        case 90: x = -dy; y = dx; break;
        case 180: x = -dx; y = -dy; break;
        case 270: x = dy; y = -dx; break;
        default: x = dx; y = dy; break;
    }
}

EM_BOOL OnMotion(int, const EmscriptenDeviceMotionEvent* e, void*) {
    if (e->supportedFields & EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ACCELERATION_INCLUDING_GRAVITY) {
        ToScreenFrame(static_cast<float>(e->accelerationIncludingGravityX),
                      static_cast<float>(e->accelerationIncludingGravityY), latest.x, latest.y);
        latest.z = static_cast<float>(e->accelerationIncludingGravityZ);
        haveReading = true;
    }
    // Beta turns about the device's x axis, gamma about its y, alpha about the screen's
    // normal; all in degrees per second.
    if (e->supportedFields & EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ROTATION_RATE) {
        constexpr float kRadians = 3.14159265f / 180;
        ToScreenFrame(static_cast<float>(e->rotationRateBeta) * kRadians,
                      static_cast<float>(e->rotationRateGamma) * kRadians, latestRate.x, latestRate.y);
        latestRate.z = static_cast<float>(e->rotationRateAlpha) * kRadians;
        haveRate = true;
    }
    return EM_FALSE;
}

void Listen() {
    if (listening) return;
    listening = true;
    emscripten_set_devicemotion_callback(nullptr, EM_FALSE, OnMotion);
}

}  // namespace

bool ReadWebAccelerometer(DeviceAcceleration& out) {
    Listen();
    if (haveReading) out = latest;
    return haveReading;
}

bool ReadWebRotationRate(DeviceRotationRate& out) {
    Listen();
    if (haveRate) out = latestRate;
    return haveRate;
}

#else

bool ReadWebAccelerometer(DeviceAcceleration&) { return false; }
bool ReadWebRotationRate(DeviceRotationRate&) { return false; }

#endif
