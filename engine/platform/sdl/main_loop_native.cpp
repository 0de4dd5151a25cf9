#ifndef __EMSCRIPTEN__
#include "engine/platform/main_loop.hpp"

void RunMainLoop(std::function<bool()> oneFrame) {
    while (oneFrame()) {
    }
}
#endif
