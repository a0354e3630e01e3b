// The yardstick for the game's window: the least an SDL2 + OpenGL ES 3 program can do to draw what a heavy level
// draws (by default 97 lit, depth-tested draws of 9.5 K triangles in all, a fresh matrix each, cleared and
// presented every frame). Its start-up time, frame time and resident memory are the floor the game is measured
// against.
//   sizewise_gl_baseline [--size WxH] [--frames N] [--draws N] [--triangles N] [--same-passes]
// --same-passes draws what the game's frame must draw at the least: the same draws into a 1024 x 1024 shadow map
// first, then lit with a texture, a sun with a filtered shadow, a sky-and-ground ambient, a highlight, fog and a
// tone curve; a full-screen sky with clouds where nothing was drawn; and a few textured, blended UI quads on top.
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

// The light runs from 0.35 on faces turned away from it to 1.0 on faces square to it.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec3 v_normal;
uniform vec3 u_color;
out vec4 o_color;
void main() {
  float light = 0.35 + 0.65 * max(dot(normalize(v_normal), normalize(vec3(0.4, 0.8, 0.3))), 0.0);
  o_color = vec4(u_color * light, 1.0);
})";

// The shaded passes of --same-passes.
constexpr const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
uniform mat4 u_lightMvp;
void main() { gl_Position = u_lightMvp * vec4(a_position, 1.0); })";

constexpr const char* kDepthFragment = R"(#version 300 es
void main() {})";

// mat3(u_model) may turn the normals because Model only turns and moves, with no scale. v_shadow
// maps clip space from -1..1 to 0..1 without dividing by w, which stays 1 under the orthographic
// light matrix.
constexpr const char* kShadedVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat4 u_lightViewProjection;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_shadow;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = mat3(u_model) * a_normal;
  v_uv = vec2(atan(a_position.z, a_position.x) * 0.6, a_position.y);
  v_shadow = (u_lightViewProjection * world).xyz * 0.5 + 0.5;
  gl_Position = u_viewProjection * world;
})";

// The four shadow taps add up to 0..4, which the 0.25 in `direct` brings back to 0..1. Fog grows
// with the square of the distance: at 12 it is 1 - exp(-144 * 0.0004), about 6 %. The tone curve
// works on the luminance l and scales the colour by t / l, which keeps its hue; the 1e-4 guards
// the division where the colour is black.
constexpr const char* kShadedFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_shadow;
uniform vec3 u_color;
uniform vec3 u_eye;
uniform vec3 u_sun;
uniform float u_texel;
uniform sampler2D u_albedo;
uniform sampler2DShadow u_shadowMap;
out vec4 o_color;
const vec2 kTaps[4] = vec2[4](vec2(-0.85, -0.85), vec2(0.85, -0.85), vec2(-0.85, 0.85), vec2(0.85, 0.85));
void main() {
  vec3 n = normalize(v_normal);
  vec3 albedo = u_color * texture(u_albedo, v_uv).rgb;
  float shadow = 0.0;
  for (int i = 0; i < 4; ++i) shadow += texture(u_shadowMap, vec3(v_shadow.xy + kTaps[i] * u_texel, v_shadow.z));
  float direct = max(dot(n, u_sun), 0.0) * shadow * 0.25;
  vec3 v = normalize(u_eye - v_world);
  float shine = pow(max(dot(n, normalize(u_sun + v)), 0.0), 48.0) * direct * 0.1;
  vec3 ambient = mix(vec3(0.25, 0.22, 0.2), vec3(0.35, 0.45, 0.6), n.y * 0.5 + 0.5);
  vec3 c = albedo * (ambient + vec3(1.0, 0.95, 0.85) * direct) + vec3(shine);
  float dist = length(v_world - u_eye);
  c = mix(c, vec3(0.7, 0.8, 0.9), 1.0 - exp(-dist * dist * 0.0004));
  float l = dot(c, vec3(0.2126, 0.7152, 0.0722));
  float t = l * (2.51 * l + 0.03) / (l * (2.43 * l + 0.59) + 0.14);
  o_color = vec4(pow(clamp(c * t / max(l, 1e-4), 0.0, 1.0), vec3(1.0 / 2.2)), 1.0);
})";

// One triangle over the screen on the far plane, each corner's ray to the far plane from the eye.
constexpr const char* kSkyVertex = R"(#version 300 es
uniform vec2 u_tan;
out vec3 v_ray;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  v_ray = vec3(p * u_tan, -1.0);
  gl_Position = vec4(p, 1.0, 1.0);
})";

// The 0.12 keeps the cloud division away from zero at the horizon and below it. The last three
// lines repeat the tone curve and gamma of kShadedFragment, so a change to one needs the same
// change in the other for sky and objects to match.
constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 v_ray;
uniform vec3 u_sun;
uniform sampler2D u_clouds;
out vec4 o_color;
void main() {
  vec3 d = normalize(v_ray);
  vec3 c = mix(vec3(0.7, 0.8, 0.9), vec3(0.3, 0.5, 0.85), sqrt(clamp(d.y, 0.0, 1.0)));
  float s = max(dot(d, u_sun), 0.0);
  c += vec3(1.0, 0.9, 0.7) * (pow(s, 8.0) * 0.1 + pow(s, 96.0) * 0.35);
  vec2 p = d.xz / (max(d.y, 0.0) + 0.12);
  float n = texture(u_clouds, p * 0.45).r * 0.65 + texture(u_clouds, p * 1.3).r * 0.35;
  c = mix(c, vec3(0.95), smoothstep(0.5, 0.8, n) * 0.85);
  float l = dot(c, vec3(0.2126, 0.7152, 0.0722));
  float t = l * (2.51 * l + 0.03) / (l * (2.43 * l + 0.59) + 0.14);
  o_color = vec4(pow(clamp(c * t / max(l, 1e-4), 0.0, 1.0), vec3(1.0 / 2.2)), 1.0);
})";

// The quads are already in clip space, so no matrix is needed.
constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
out vec2 v_uv;
void main() {
  v_uv = a_uv;
  gl_Position = vec4(a_position, 0.0, 1.0);
})";

constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = texture(u_texture, v_uv) * vec4(1.0, 1.0, 1.0, 0.85); })";

constexpr int kShadowSize = 1024;  // texels, as the game's
// Sizes both the vertex buffer and the draw call, six vertices to a quad.
constexpr int kUiQuads = 8;

// Ends the process with exit code 1, so callers go on without handling an error of their own.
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

// The attribute slots are fixed by the layout qualifiers in the shaders, so nothing has to be
// bound before linking, and one vertex array serves both the depth and the colour program.
GLuint Link(const char* vertex, const char* fragment) {
  const GLuint program = glCreateProgram();
  glAttachShader(program, Compile(GL_VERTEX_SHADER, vertex));
  glAttachShader(program, Compile(GL_FRAGMENT_SHADER, fragment));
  glLinkProgram(program);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) Fail("a program does not link");
  return program;
}

// A mip-mapped, repeating RGBA8 texture of soft noise, `size` texels square.
GLuint NoiseTexture(int size, unsigned seed) {
  std::vector<unsigned char> texels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  for (size_t i = 0; i < texels.size(); ++i) {
    // A linear congruential step; unsigned arithmetic wraps at 2^32 by definition, so a seed gives
    // the same texture on every run.
    seed = seed * 1664525u + 1013904223u;
    // The top six bits give 0..63, so each byte, alpha included, lies in 160..223. Seed 1 steps to
    // 1015568748, whose top bits are 15, and the first byte is 175.
    texels[i] = static_cast<unsigned char>(160 + (seed >> 26));
  }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  // This filter needs the full mip chain made just above; without it the texture would be
  // incomplete. The wrap mode stays at GL's default, repeat, which the mesh and cloud coordinates
  // outside 0..1 rely on.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return texture;
}

// Column-major products and the two projections --same-passes needs.
void Multiply(const float a[16], const float b[16], float out[16]) {
  // out = a * b, so b is applied to a vertex first. `out` is written while both inputs are still
  // being read, so it must not be the same array as either.
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[col * 4 + k];
      out[col * 4 + row] = sum;
    }
  }
}

// Looking from `at - dir` toward `at` along the unit direction `dir` (not straight up or down), over a box
// `half` metres each way across and along.
void LightViewProjection(const float dir[3], const float at[3], float half, float out[16]) {
  const float up[3] = {0.0f, 1.0f, 0.0f};
  // The cross product of up and dir. It has no length when dir is vertical, and the division below
  // would then be by zero.
  float x[3] = {up[1] * dir[2] - up[2] * dir[1], up[2] * dir[0] - up[0] * dir[2], up[0] * dir[1] - up[1] * dir[0]};
  const float xl = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
  for (float& v : x) v /= xl;
  const float y[3] = {dir[1] * x[2] - dir[2] * x[1], dir[2] * x[0] - dir[0] * x[2], dir[0] * x[1] - dir[1] * x[0]};
  // Rows x, y and -dir about `at`, then an orthographic box.
  const float view[16] = {x[0],
                          y[0],
                          -dir[0],
                          0,
                          x[1],
                          y[1],
                          -dir[1],
                          0,
                          x[2],
                          y[2],
                          -dir[2],
                          0,
                          -(x[0] * at[0] + x[1] * at[1] + x[2] * at[2]),
                          -(y[0] * at[0] + y[1] * at[1] + y[2] * at[2]),
                          dir[0] * at[0] + dir[1] * at[1] + dir[2] * at[2],
                          1};
  // The view already has `at` at its origin, so scaling is enough: a point `half` beyond `at`
  // along dir gets depth 1, one `half` before it gets -1.
  const float ortho[16] = {1 / half, 0, 0, 0, 0, 1 / half, 0, 0, 0, 0, -1 / half, 0, 0, 0, 0, 1};
  Multiply(ortho, view, out);
}

// A sphere-ish band of `triangles` triangles: positions and normals, interleaved.
std::vector<float> Mesh(int triangles) {
  std::vector<float> data;
  // Each segment is a quad of two triangles, so an odd count loses one, and three segments are the
  // least that enclose a space. 97 triangles give 48 segments, or 96 triangles; a request for 1
  // still gives 6.
  const int segments = std::max(3, triangles / 2);
  for (int i = 0; i < segments; ++i) {
    const float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(segments);
    const float quad[6][2] = {{a0, -0.5f}, {a1, -0.5f}, {a1, 0.5f}, {a0, -0.5f}, {a1, 0.5f}, {a0, 0.5f}};
    for (const auto& v : quad) {
      const float x = std::cos(v[0]), z = std::sin(v[0]);
      // Six floats a vertex: the position at radius 0.5, then the unit normal pointing straight
      // out. The attribute strides and the vertex count in main depend on this layout.
      data.insert(data.end(), {x * 0.5f, v[1], z * 0.5f, x, 0.0f, z});
    }
  }
  return data;
}

// Shared by the projection and the sky's rays, which must agree on the field of view: tan(0.5236)
// is about 0.577.
float TanHalfFov() { return std::tan(0.5f * 1.0472f); }

// Column-major: the object at (x, y, z - 12) turned by `turn`, seen by a perspective camera at the origin.
void Model(float x, float y, float z, float turn, float out[16]) {
  const float c = std::cos(turn), s = std::sin(turn);
  // The camera sits at the origin looking down -z, so this is a world matrix that needs no view
  // matrix after it. The -12 puts the grid in front of the camera and must match gridCentre in
  // main.
  const float model[16] = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, x, y, z - 12.0f, 1};
  std::memcpy(out, model, sizeof(model));
}

void Projection(float aspect, float out[16]) {
  const float f = 1.0f / TanHalfFov(), nearPlane = 0.1f, farPlane = 100.0f;
  // These two terms send z = -0.1 to depth -1 and z = -100 to depth 1 after the division by w =
  // -z. For the near plane, (0.1002 - 0.2002) / 0.1 = -1.
  const float p22 = (farPlane + nearPlane) / (nearPlane - farPlane);
  const float p23 = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
  const float proj[16] = {f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, p22, -1, 0, 0, p23, 0};
  std::memcpy(out, proj, sizeof(proj));
}

// Takes the nearest rank from a sorted copy, leaving the caller's order alone. With 290 values, p
// = 0.99 gives 286.11 + 0.5, cut to index 286, so three values are slower. The empty case returns
// early because size() - 1 would wrap around.
double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
  // Taken before anything else, so the first-frame figure includes SDL's start, the context, the
  // shaders and the uploads.
  const SteadyClock::time_point start = SteadyClock::now();
  int width = 540, height = 960, frames = 300, draws = 97, triangles = 9500;
  bool samePasses = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // The one option without a value, so it is handled before the check that a value follows.
    if (arg == "--same-passes") {
      samePasses = true;
      continue;
    }
    if (i + 1 >= argc) Fail("missing value after " + arg);
    const char* value = argv[++i];
    // A size that does not parse falls through to the last branch below and is reported as an
    // unknown option.
    if (arg == "--size" && std::sscanf(value, "%dx%d", &width, &height) == 2) continue;
    if (arg == "--frames")
      frames = std::atoi(value);
    else if (arg == "--draws")
      draws = std::atoi(value);
    else if (arg == "--triangles")
      triangles = std::atoi(value);
    else
      Fail("unknown option " + arg + " (--size WxH, --frames N, --draws N, --triangles N, --same-passes)");
  }
  // atoi gives 0 for text that is no number, so that ends here too. Having at least one triangle
  // for each draw keeps triangles / draws from being 0.
  if (width <= 0 || height <= 0 || frames <= 0 || draws <= 0 || triangles < draws) Fail("values out of range");

  if (SDL_Init(SDL_INIT_VIDEO) != 0) Fail(std::string("no video: ") + SDL_GetError());
  // SDL reads these attributes and the hint when it makes the window and context, so they have to
  // be set before both.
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
  // No waiting for the display's refresh, which would otherwise hide the cost of a frame.
  SDL_GL_SetSwapInterval(0);

  const GLuint program = samePasses ? Link(kShadedVertex, kShadedFragment) : Link(kVertex, kFragment);
  // A name the linked program lacks gives -1: u_mvp exists only in the plain program and u_model
  // only in the shaded one. The draw loop picks the one to set by samePasses.
  const GLint mvpAt = glGetUniformLocation(program, "u_mvp");
  const GLint modelAt = glGetUniformLocation(program, "u_model");
  const GLint colorAt = glGetUniformLocation(program, "u_color");
  GLuint depthProgram = 0, skyProgram = 0, uiProgram = 0, albedo = 0, clouds = 0, uiTexture = 0, shadowMap = 0,
         shadowTarget = 0, skyVao = 0, uiVao = 0, uiVbo = 0;
  GLint lightMvpAt = -1;
  // 0.9434 is the length of (0.4, 0.8, 0.3), so this is a unit vector, and the same direction as
  // the light in kFragment. It is not vertical, as LightViewProjection requires.
  const float sun[3] = {0.4f / 0.9434f, 0.8f / 0.9434f, 0.3f / 0.9434f};  // toward the sun
  if (samePasses) {
    depthProgram = Link(kDepthVertex, kDepthFragment);
    lightMvpAt = glGetUniformLocation(depthProgram, "u_lightMvp");
    skyProgram = Link(kSkyVertex, kSkyFragment);
    uiProgram = Link(kUiVertex, kUiFragment);
    albedo = NoiseTexture(256, 1u);
    clouds = NoiseTexture(128, 2u);
    uiTexture = NoiseTexture(64, 3u);
    glGenTextures(1, &shadowMap);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize);
    // With the compare mode set below, linear filtering blends the results of neighbouring depth
    // tests. Without that mode a depth texture with linear filters is incomplete in OpenGL ES 3.0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glGenFramebuffers(1, &shadowTarget);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowTarget);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
    const GLenum none = GL_NONE;
    // The target has depth alone, so colour output is turned off for it.
    glDrawBuffers(1, &none);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Fail("no shadow map target");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glUniform calls act on the program in use, so each program is selected before its values are
    // set. The two samplers differ in type and must read different texture units, or the draw is
    // an error.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_albedo"), 0);
    glUniform1i(glGetUniformLocation(program, "u_shadowMap"), 1);
    // One shadow texel in 0..1 coordinates, the unit in which the shader offsets its taps.
    glUniform1f(glGetUniformLocation(program, "u_texel"), 1.0f / kShadowSize);
    glUniform3f(glGetUniformLocation(program, "u_eye"), 0.0f, 0.0f, 0.0f);
    glUniform3fv(glGetUniformLocation(program, "u_sun"), 1, sun);
    glUseProgram(skyProgram);
    glUniform1i(glGetUniformLocation(skyProgram, "u_clouds"), 0);
    glUniform3fv(glGetUniformLocation(skyProgram, "u_sun"), 1, sun);
    // Stays without attributes: the sky's vertex shader works out its three corners from
    // gl_VertexID.
    glGenVertexArrays(1, &skyVao);
    // The UI quads in a row across the bottom of the screen, in clip space.
    std::vector<float> ui;
    for (int q = 0; q < kUiQuads; ++q) {
      // Steps of 0.225 with quads 0.2 wide leave gaps of 0.025; the last one, q = 7, spans 0.675
      // to 0.875.
      const float x0 = -0.9f + 0.225f * static_cast<float>(q), x1 = x0 + 0.2f, y0 = -0.9f, y1 = -0.75f;
      // Two triangles, each vertex x, y, u, v. They run counter-clockwise, so they survive the
      // face culling that is still on when the UI is drawn.
      ui.insert(ui.end(), {x0, y0, 0, 0, x1, y0, 1, 0, x1, y1, 1, 1, x0, y0, 0, 0, x1, y1, 1, 1, x0, y1, 0, 1});
    }
    glGenVertexArrays(1, &uiVao);
    glBindVertexArray(uiVao);
    glGenBuffers(1, &uiVbo);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.size() * sizeof(float)), ui.data(), GL_STATIC_DRAW);
    // The pointers are recorded in the bound vertex array, as byte offsets into the bound buffer.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
  }

  // All draws share this one mesh. By default 9500 / 97 gives 97 triangles, which Mesh rounds to
  // 96, so 288 vertices a draw.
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
  // On a high-density display the drawable has more pixels than the window has units, so the
  // viewport and the aspect ratio use this size.
  SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
  const float aspect = static_cast<float>(drawableWidth) / static_cast<float>(drawableHeight);
  float projection[16], lightViewProjection[16];
  Projection(aspect, projection);
  // The light looks from the sun toward the middle of the grid.
  const float gridCentre[3] = {0.0f, 0.0f, -12.0f}, toGrid[3] = {-sun[0], -sun[1], -sun[2]};
  // By default the grid reaches 5.4 each way, putting its corner objects 7.6 from the centre, so a
  // half size of 9 holds them with their own extent.
  LightViewProjection(toGrid, gridCentre, 9.0f, lightViewProjection);
  // The camera, the light and the drawable size used here stay the same for the whole run, so
  // these are set once, outside the timed frames.
  if (samePasses) {
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "u_viewProjection"), 1, GL_FALSE, projection);
    glUniformMatrix4fv(glGetUniformLocation(program, "u_lightViewProjection"), 1, GL_FALSE, lightViewProjection);
    glUseProgram(skyProgram);
    glUniform2f(glGetUniformLocation(skyProgram, "u_tan"), TanHalfFov() * aspect, TanHalfFov());
  }
  glViewport(0, 0, drawableWidth, drawableHeight);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  // The smallest square grid that holds all draws: 97 needs 10 columns.
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(draws))));
  const auto modelOf = [&](int d, int frame, float out[16]) {
    // For d = 23 of 97, column 3 and row 2 give x = (3 - 4.5) * 1.2 = -1.8 and y = (2 - 4.5) * 1.2
    // = -3.
    const float x = (static_cast<float>(d % columns) - 0.5f * static_cast<float>(columns - 1)) * 1.2f;
    const float y = (static_cast<float>(d / columns) - 0.5f * static_cast<float>(columns - 1)) * 1.2f;
    // The turn depends on the frame and the draw alone, so the shadow pass and the colour pass get
    // the same matrix for an object.
    Model(x, y, 0.0f, 0.01f * static_cast<float>(frame + d), out);
  };

  std::vector<double> times;
  double firstFrameMs = 0.0;
  SteadyClock::time_point last = SteadyClock::now();
  for (int frame = 0; frame < frames; ++frame) {
    SDL_Event event;
    // Empties the event queue and discards what it holds, so a request to close does not cut the
    // run short.
    while (SDL_PollEvent(&event)) {
    }
    // The shadow map has to be filled before the colour pass samples it.
    if (samePasses) {
      glBindFramebuffer(GL_FRAMEBUFFER, shadowTarget);
      glViewport(0, 0, kShadowSize, kShadowSize);
      glClear(GL_DEPTH_BUFFER_BIT);
      // Both sides of a wall cast a shadow, and the winding seen from the light plays no part.
      glDisable(GL_CULL_FACE);
      glUseProgram(depthProgram);
      for (int d = 0; d < draws; ++d) {
        float model[16], lightMvp[16];
        modelOf(d, frame, model);
        Multiply(lightViewProjection, model, lightMvp);
        glUniformMatrix4fv(lightMvpAt, 1, GL_FALSE, lightMvp);
        glDrawArrays(GL_TRIANGLES, 0, vertices);
      }
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, drawableWidth, drawableHeight);
      glEnable(GL_CULL_FACE);
      // Unit 0 must be left active afterwards, as the later binds of the clouds and the UI texture
      // go to whichever unit is active. The albedo is bound anew each frame because those two
      // replace it.
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, shadowMap);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, albedo);
    }
    glClearColor(0.55f, 0.75f, 0.95f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program);
    for (int d = 0; d < draws; ++d) {
      float model[16];
      modelOf(d, frame, model);
      if (samePasses) {
        glUniformMatrix4fv(modelAt, 1, GL_FALSE, model);
      } else {
        float mvp[16];
        Multiply(projection, model, mvp);
        glUniformMatrix4fv(mvpAt, 1, GL_FALSE, mvp);
      }
      // Red rises with the draw number, from 0.4 to 0.976 for the last of 97.
      glUniform3f(colorAt, 0.4f + 0.006f * static_cast<float>(d), 0.6f, 0.3f);
      glDrawArrays(GL_TRIANGLES, 0, vertices);
    }
    if (samePasses) {
      // The sky where the depth test finds nothing nearer than the far plane, then the UI over everything.
      glDepthFunc(GL_LEQUAL);
      // The sky lies at depth 1, the value the buffer was cleared to, so the default less-than
      // test would reject it; hence less-or-equal above. It has no need to write a depth of its
      // own.
      glDepthMask(GL_FALSE);
      glUseProgram(skyProgram);
      glBindTexture(GL_TEXTURE_2D, clouds);
      glBindVertexArray(skyVao);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      // The quads lie at mid depth and could fail against nearer objects, so the test is off for
      // them.
      glDisable(GL_DEPTH_TEST);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glUseProgram(uiProgram);
      glBindTexture(GL_TEXTURE_2D, uiTexture);
      glBindVertexArray(uiVao);
      glDrawArrays(GL_TRIANGLES, 0, kUiQuads * 6);
      // Puts back the state the next frame starts from. With the depth mask left off, glClear
      // would not clear the depth buffers, and the mesh's vertex array is bound only here and
      // before the loop.
      glDisable(GL_BLEND);
      glEnable(GL_DEPTH_TEST);
      glDepthMask(GL_TRUE);
      glDepthFunc(GL_LESS);
      glBindVertexArray(vao);
    }
    SDL_GL_SwapWindow(window);
    glFinish();  // the drawing counted, not only its queuing
    const SteadyClock::time_point now = SteadyClock::now();
    if (frame == 0) firstFrameMs = std::chrono::duration<double, std::milli>(now - start).count();
    // Leaves out the first ten frames, or the first half of a short run: 300 frames leave 290
    // times, 8 leave 4, and 1 leaves 1.
    if (frame >= std::min(10, frames / 2))
      times.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    // Set in warm-up frames too, so the first time kept covers one frame and not the whole
    // warm-up.
    last = now;
  }

  double sum = 0.0;
  for (double t : times) sum += t;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Prints the triangles really drawn, after Mesh's rounding, so it can differ from what
  // --triangles asked for.
  std::printf("gl baseline %dx%d (drawable %dx%d), %d draws of %d triangles%s\n", width, height, drawableWidth,
              drawableHeight, draws, vertices / 3,
              samePasses ? ", with a shadow pass, shading, a sky and UI quads" : "");
  std::printf("first frame after %.1f ms\n", firstFrameMs);
  std::printf("frame time over %zu frames: mean %.3f ms, p50 %.3f ms, p99 %.3f ms\n", times.size(),
              times.empty() ? 0.0 : sum / static_cast<double>(times.size()), Percentile(times, 0.5),
              Percentile(times, 0.99));
  // Linux reports ru_maxrss in kilobytes.
  std::printf("peak resident memory %ld kB\n", usage.ru_maxrss);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
