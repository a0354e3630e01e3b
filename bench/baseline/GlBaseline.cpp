// The yardstick for the game's window: the least an SDL2 + OpenGL ES 3 program can do to draw what a heavy level
// draws (by default 97 lit, depth-tested draws of 9.5 K triangles in all, a fresh matrix each, cleared and
// presented every frame). Its start-up time, frame time and resident memory are the floor the game is measured
// against.
//   sizewise_gl_baseline [--size WxH] [--frames N] [--draws N] [--triangles N]
// Prints the time from the start of main to the first presented frame, the frame times after a warm-up, and the
// peak resident memory.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_mvp;
out vec3 v_normal;
void main() {
  v_normal = a_normal;
  gl_Position = u_mvp * vec4(a_position, 1.0);
})";

constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec3 v_normal;
uniform vec3 u_color;
out vec4 o_color;
void main() {
  float light = 0.35 + 0.65 * max(dot(normalize(v_normal), normalize(vec3(0.4, 0.8, 0.3))), 0.0);
  o_color = vec4(u_color * light, 1.0);
})";

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "sizewise_gl_baseline: %s\n", what.c_str());
  std::exit(1);
}

GLuint Compile(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) Fail("a shader does not compile");
  return shader;
}

// A sphere-ish band of `triangles` triangles: positions and normals, interleaved.
std::vector<float> Mesh(int triangles) {
  std::vector<float> data;
  const int segments = std::max(3, triangles / 2);
  for (int i = 0; i < segments; ++i) {
    const float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(segments);
    const float quad[6][2] = {{a0, -0.5f}, {a1, -0.5f}, {a1, 0.5f}, {a0, -0.5f}, {a1, 0.5f}, {a0, 0.5f}};
    for (const auto& v : quad) {
      const float x = std::cos(v[0]), z = std::sin(v[0]);
      data.insert(data.end(), {x * 0.5f, v[1], z * 0.5f, x, 0.0f, z});
    }
  }
  return data;
}

// Column-major: a perspective camera 12 m back, the object at (x, y, z) turned by `turn`.
void Mvp(float aspect, float x, float y, float z, float turn, float out[16]) {
  const float f = 1.0f / std::tan(0.5f * 1.0472f), nearPlane = 0.1f, farPlane = 100.0f;
  const float c = std::cos(turn), s = std::sin(turn);
  const float tz = z - 12.0f;
  const float p00 = f / aspect, p11 = f, p22 = (farPlane + nearPlane) / (nearPlane - farPlane);
  const float p23 = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
  const float model[16] = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, x, y, tz, 1};
  const float proj[16] = {p00, 0, 0, 0, 0, p11, 0, 0, 0, 0, p22, -1, 0, 0, p23, 0};
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += proj[k * 4 + row] * model[col * 4 + k];
      out[col * 4 + row] = sum;
    }
  }
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
  const SteadyClock::time_point start = SteadyClock::now();
  int width = 540, height = 960, frames = 300, draws = 97, triangles = 9500;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) Fail("missing value after " + arg);
    const char* value = argv[++i];
    if (arg == "--size" && std::sscanf(value, "%dx%d", &width, &height) == 2) continue;
    if (arg == "--frames")
      frames = std::atoi(value);
    else if (arg == "--draws")
      draws = std::atoi(value);
    else if (arg == "--triangles")
      triangles = std::atoi(value);
    else
      Fail("unknown option " + arg + " (--size WxH, --frames N, --draws N, --triangles N)");
  }
  if (width <= 0 || height <= 0 || frames <= 0 || draws <= 0 || triangles < draws) Fail("values out of range");

  if (SDL_Init(SDL_INIT_VIDEO) != 0) Fail(std::string("no video: ") + SDL_GetError());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  SDL_Window* window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) Fail(std::string("no window: ") + SDL_GetError());
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) Fail(std::string("no OpenGL ES 3.0 context: ") + SDL_GetError());
  SDL_GL_SetSwapInterval(0);

  const GLuint program = glCreateProgram();
  glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertex));
  glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragment));
  glLinkProgram(program);
  const GLint mvpAt = glGetUniformLocation(program, "u_mvp");
  const GLint colorAt = glGetUniformLocation(program, "u_color");

  const std::vector<float> mesh = Mesh(triangles / draws);
  GLuint vao = 0, vbo = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.size() * sizeof(float)), mesh.data(), GL_STATIC_DRAW);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  const GLsizei vertices = static_cast<GLsizei>(mesh.size() / 6);

  int drawableWidth = width, drawableHeight = height;
  SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
  const float aspect = static_cast<float>(drawableWidth) / static_cast<float>(drawableHeight);
  glViewport(0, 0, drawableWidth, drawableHeight);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(draws))));

  std::vector<double> times;
  double firstFrameMs = 0.0;
  SteadyClock::time_point last = SteadyClock::now();
  for (int frame = 0; frame < frames; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    glClearColor(0.55f, 0.75f, 0.95f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program);
    for (int d = 0; d < draws; ++d) {
      float mvp[16];
      const float x = (static_cast<float>(d % columns) - 0.5f * static_cast<float>(columns - 1)) * 1.2f;
      const float y = (static_cast<float>(d / columns) - 0.5f * static_cast<float>(columns - 1)) * 1.2f;
      Mvp(aspect, x, y, 0.0f, 0.01f * static_cast<float>(frame + d), mvp);
      glUniformMatrix4fv(mvpAt, 1, GL_FALSE, mvp);
      glUniform3f(colorAt, 0.4f + 0.006f * static_cast<float>(d), 0.6f, 0.3f);
      glDrawArrays(GL_TRIANGLES, 0, vertices);
    }
    SDL_GL_SwapWindow(window);
    glFinish();  // the drawing counted, not only its queuing
    const SteadyClock::time_point now = SteadyClock::now();
    if (frame == 0) firstFrameMs = std::chrono::duration<double, std::milli>(now - start).count();
    if (frame >= std::min(10, frames / 2))
      times.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  }

  double sum = 0.0;
  for (double t : times) sum += t;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("gl baseline %dx%d (drawable %dx%d), %d draws of %d triangles\n", width, height, drawableWidth,
              drawableHeight, draws, vertices / 3);
  std::printf("first frame after %.1f ms\n", firstFrameMs);
  std::printf("frame time over %zu frames: mean %.3f ms, p50 %.3f ms, p99 %.3f ms\n", times.size(),
              times.empty() ? 0.0 : sum / static_cast<double>(times.size()), Percentile(times, 0.5),
              Percentile(times, 0.99));
  std::printf("peak resident memory %ld kB\n", usage.ru_maxrss);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
