/*
 * Defines the global table and fills it by expanding the function list into one lookup per entry,
 * stopping at the first that gives null.
 */
#include "engine/platform/sdl/gl_functions.hpp"

#include <SDL.h>

GlFunctions gl;

bool LoadGlFunctions(const char** missing) {
// The name is quoted and joined, so Clear is looked up as "glClear".
#define PIMZEL_GL_LOAD(type, name)                                           \
    gl.name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));     \
    if (!gl.name) {                                                          \
        if (missing) *missing = "gl" #name;                                  \
        return false;                                                        \
    }
    PIMZEL_GL_FUNCTIONS(PIMZEL_GL_LOAD)
#undef PIMZEL_GL_LOAD
    return true;
}
