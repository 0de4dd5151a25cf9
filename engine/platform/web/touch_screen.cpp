/*
 * Asks the browser through inline JavaScript; a native build compiles to a constant false.
 */
#include "engine/platform/web/touch_screen.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

bool BrowserHasTouchScreen() {
    return EM_ASM_INT({
        return (navigator.maxTouchPoints > 0 || 'ontouchstart' in window) ? 1 : 0;
    }) != 0;
}

#else

bool BrowserHasTouchScreen() { return false; }

#endif
