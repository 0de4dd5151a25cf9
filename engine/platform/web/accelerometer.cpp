#include "engine/platform/web/accelerometer.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>

namespace {

bool listening = false;
bool haveReading = false;
DeviceAcceleration latest;

EM_BOOL OnMotion(int, const EmscriptenDeviceMotionEvent* e, void*) {
    if (!(e->supportedFields & EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ACCELERATION_INCLUDING_GRAVITY)) {
        return EM_FALSE;
    }
    // The browser reports in the device's natural (portrait) frame; turn it into the
    // frame of the screen as it is rotated now, so landscape play reads the same.
    float dx = static_cast<float>(e->accelerationIncludingGravityX);
    float dy = static_cast<float>(e->accelerationIncludingGravityY);
    EmscriptenOrientationChangeEvent o;
    int angle = emscripten_get_orientation_status(&o) == EMSCRIPTEN_RESULT_SUCCESS ? o.orientationAngle : 0;
    switch (((angle % 360) + 360) % 360) {
        case 90: latest.x = -dy; latest.y = dx; break;
        case 180: latest.x = -dx; latest.y = -dy; break;
        case 270: latest.x = dy; latest.y = -dx; break;
        default: latest.x = dx; latest.y = dy; break;
    }
    latest.z = static_cast<float>(e->accelerationIncludingGravityZ);
    haveReading = true;
    return EM_FALSE;
}

}  // namespace

bool ReadWebAccelerometer(DeviceAcceleration& out) {
    if (!listening) {
        listening = true;
        emscripten_set_devicemotion_callback(nullptr, EM_FALSE, OnMotion);
    }
    if (haveReading) out = latest;
    return haveReading;
}

#else

bool ReadWebAccelerometer(DeviceAcceleration&) { return false; }

#endif
