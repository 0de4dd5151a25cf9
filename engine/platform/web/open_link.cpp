#include "engine/platform/web/open_link.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

bool OpenLink(const std::string& url) {
    // noopener: the linked page gets no handle on the game's tab.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
    return true;
}

#else
#include <SDL.h>

bool OpenLink(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

#endif
