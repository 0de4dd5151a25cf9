/*
 * Keeps one list of GL entry points and expands it in two places, so the table's members and the
 * code that fills them cannot drift apart. The expansion in the struct declares a null pointer per
 * entry; the one in gl_functions.cpp looks up each name and stores its address in the global gl. A
 * context has to be current and LoadGlFunctions has to return true before the renderer calls
 * through gl. When a lookup fails, loading stops there: earlier entries are filled, the missing
 * one is null and later ones keep what they held, which is null on a first load.
 */
#pragma once
// The GL ES 3.0 functions the renderer uses, loaded at run time through SDL so that
// nothing links a desktop GL library and the same code runs under WebGL2.
#include <GLES3/gl3.h>

// To use another GL function, add one line here; the member and its lookup both follow from it.
// The first argument is the pointer type from gl3.h and has to match the function, because the
// loader casts the address to it and the compiler cannot notice a wrong pairing. The second is the
// name without its prefix: Clear gives gl.Clear and the lookup "glClear", while glClear would be
// looked up as "glglClear". Each line but the last ends in a backslash, or the macro would stop
// early. A function listed here is required, since one failed lookup makes the whole load fail.
#define PIMZEL_GL_FUNCTIONS(X)                                                                   \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                   \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                     \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                         \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                         \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                                       \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                               \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                                                           \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                         \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                                   \
    X(PFNGLCLEARPROC, Clear)                                                                   \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                         \
    X(PFNGLCLEARSTENCILPROC, ClearStencil)                                                     \
    X(PFNGLCOLORMASKPROC, ColorMask)                                                           \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                   \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                   \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                     \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                   \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                   \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                     \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                                 \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                         \
    X(PFNGLDISABLEPROC, Disable)                                                               \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                                     \
    X(PFNGLENABLEPROC, Enable)                                                                 \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                               \
    X(PFNGLFINISHPROC, Finish)                                                                 \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                         \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                                       \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                               \
    X(PFNGLGETERRORPROC, GetError)                                                             \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                       \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                           \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                     \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                             \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                       \
    X(PFNGLGETSTRINGPROC, GetString)                                                           \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                         \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                       \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                       \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                         \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                     \
    X(PFNGLSTENCILFUNCPROC, StencilFunc)                                                       \
    X(PFNGLSTENCILMASKPROC, StencilMask)                                                       \
    X(PFNGLSTENCILOPPROC, StencilOp)                                                           \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                         \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                   \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                                   \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                                           \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                           \
    X(PFNGLUNIFORM1IVPROC, Uniform1iv)                                                         \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                             \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                         \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                       \
    X(PFNGLVIEWPORTPROC, Viewport)

// Every function as a member, named as GL names it without the prefix:
// gl.DrawElements(...) calls glDrawElements.
struct GlFunctions {
// Turns an entry such as X(PFNGLCLEARPROC, Clear) into the member "PFNGLCLEARPROC Clear =
// nullptr;". The null start makes a call before loading hit a null pointer rather than a random
// address. The semicolon belongs to this macro because the list puts nothing between its entries.
#define PIMZEL_GL_MEMBER(type, name) type name = nullptr;
    // Members are declared in the list's order, which is also the order of loading, so the name
    // reported as missing is the first one in the list that failed. The helper macro is dropped
    // right after this use, which keeps it out of the files that include the header.
    PIMZEL_GL_FUNCTIONS(PIMZEL_GL_MEMBER)
#undef PIMZEL_GL_MEMBER
};

// The loaded table; filled once a context is current.
extern GlFunctions gl;

// Loads every function through SDL_GL_GetProcAddress; false (with the missing
// name in `missing`) when the context lacks one.
bool LoadGlFunctions(const char** missing = nullptr);
