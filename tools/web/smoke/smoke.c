// The smallest SDL2 + OpenGL ES 3 program the web toolchain must run: it draws a
// triangle on a coloured background every animation frame and prints one state
// line after two seconds, so the browser test can tell a toolchain fault from a game fault.
#include <SDL.h>
#include <GLES3/gl3.h>
#include <emscripten.h>
#include <stdio.h>

static SDL_Window* window;
static int frames;
static int fingers;  // touches as SDL reports them
static int clicks;   // mouse buttons, not the ones SDL makes up from touches

static GLuint Compile(GLenum type, const char* text) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &text, NULL);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[512];
    glGetShaderInfoLog(shader, sizeof log, NULL, log);
    printf("smoke: shader error %s\n", log);
  }
  return shader;
}

static void Frame(void) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_FINGERDOWN) fingers++;
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID) clicks++;
  }
  int w, h;
  SDL_GL_GetDrawableSize(window, &w, &h);
  glViewport(0, 0, w, h);
  glClearColor(0.15f, 0.35f, 0.55f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  frames++;
  if (frames == 3) printf("smoke: drew %dx%d\n", w, h);
  // Two seconds are enough to see touches arrive; then the state line, and stop.
  int done = frames == 120;
  if (done) {
    printf("{\"frames\":%d,\"fingers\":%d,\"clicks\":%d}\n", frames, fingers, clicks);
    emscripten_cancel_main_loop();
  }
  EM_ASM({ if (Module.pimzelFrameDone) Module.pimzelFrameDone($0, $1); }, frames, done);
}

int main(void) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    printf("smoke: SDL_Init failed: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  window = SDL_CreateWindow("smoke", 0, 0, 640, 360,
      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window || !SDL_GL_CreateContext(window)) {
    printf("smoke: no GL ES 3 context: %s\n", SDL_GetError());
    return 1;
  }
  const char* vs = "#version 300 es\n"
      "const vec2 p[3] = vec2[3](vec2(-0.6,-0.5), vec2(0.6,-0.5), vec2(0.0,0.6));\n"
      "void main() { gl_Position = vec4(p[gl_VertexID], 0.0, 1.0); }\n";
  const char* fs = "#version 300 es\nprecision mediump float;\nout vec4 color;\n"
      "void main() { color = vec4(1.0, 0.8, 0.2, 1.0); }\n";
  GLuint program = glCreateProgram();
  glAttachShader(program, Compile(GL_VERTEX_SHADER, vs));
  glAttachShader(program, Compile(GL_FRAGMENT_SHADER, fs));
  glLinkProgram(program);
  glUseProgram(program);
  GLuint vao;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  printf("smoke: %s\n", (const char*)glGetString(GL_VERSION));
  emscripten_set_main_loop(Frame, 0, 1);
  return 0;
}
