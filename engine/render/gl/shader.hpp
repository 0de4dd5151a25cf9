#pragma once
// A linked GLSL ES 3.00 program.
#include <string>

// Zero on failure, with the compiler's log in `error`.
unsigned CompileProgram(const char* vertexSource, const char* fragmentSource, std::string* error);
