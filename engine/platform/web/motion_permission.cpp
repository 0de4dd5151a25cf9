/*
 * Registers page listeners that turn the next finished touch or click into the browser's motion
 * permission prompt, while a flag on Module keeps repeated calls from adding a second pair.
 */
#include "engine/platform/web/motion_permission.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

void ArmMotionPermissionRequest() {
    EM_ASM({
        if (typeof DeviceMotionEvent === 'undefined' || typeof DeviceMotionEvent.requestPermission !== 'function') return;
        if (Module.pimzelMotionArmed) return;
        Module.pimzelMotionArmed = true;
        var ask = function() {
            // Both listeners go before asking, so a tap that yields touchend and then mouseup asks
            // once.
            window.removeEventListener('touchend', ask, true);
            window.removeEventListener('mouseup', ask, true);
            DeviceMotionEvent.requestPermission().catch(function() {});
        };
        window.addEventListener('touchend', ask, true);
        window.addEventListener('mouseup', ask, true);
    });
}

#else

void ArmMotionPermissionRequest() {}

#endif
