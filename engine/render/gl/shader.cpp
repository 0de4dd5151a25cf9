/*
 * Turns a pair of GLSL sources into a linked program. Each stage is compiled on its own, and the
 * first step to fail writes its log, deletes the objects made so far and yields zero.
 */
#include "engine/render/gl/shader.hpp"

#include "engine/platform/sdl/gl_functions.hpp"

static unsigned CompileStage(GLenum stage, const char* source, std::string* error) {
    GLuint s = gl.CreateShader(stage);
    gl.ShaderSource(s, 1, &source, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
        // The log is cut to 1023 characters and a terminator; a null `error` drops it.
        if (error) *error = log;
        gl.DeleteShader(s);
        return 0;
    }
    return s;
}

unsigned CompileProgram(const char* vertexSource, const char* fragmentSource, std::string* error) {
    GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return 0;
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        gl.DeleteShader(vs);
        return 0;
    }
    GLuint p = gl.CreateProgram();
    gl.AttachShader(p, vs);
    gl.AttachShader(p, fs);
    gl.LinkProgram(p);
    // A deleted shader lives on while attached, so the program keeps both stages until it is
    // itself deleted.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetProgramInfoLog(p, sizeof log, nullptr, log);
        if (error) *error = log;
        gl.DeleteProgram(p);
        return 0;
    }
    return p;
}
