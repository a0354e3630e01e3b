/*
 * Turns scenes and GUI lists into OpenGL ES 3 draw calls, with the GL objects held in a private
 * Impl. Construction builds the programs, meshes and textures and draws a throwaway frame. After
 * that, BeginFrame makes the context current, clears and resets the statistics; the Draw calls add
 * to the picture in the order they are made; EndFrame copies the pixels if asked and swaps. The
 * passes share GL state, so one that turns depth or colour writes off turns them on again for the
 * next.
 */
#include "platform/gl/GlRenderBackend.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <future>
#include <memory>
#include <stdexcept>

#include <GLES3/gl3.h>
#include <glm/common.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/gl/GlMesh.h"
#include "platform/gl/GlQuadStream.h"
#include "platform/gl/GlShader.h"
#include "platform/gl/GlShadowMap.h"
#include "platform/gl/GlTextureCache.h"
#include "platform/gl/PngWriter.h"
#include "platform/gl/PrimitiveGeometry.h"
#include "platform/gl/ProceduralTextures.h"
#include "platform/gl/ShaderSources.h"
#include "platform/loop/Window.h"
#include "platform/render/Frame.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasBatcher.h"
#include "platform/ui/GuiDrawList.h"

namespace sw {

namespace {

constexpr int kShadowMapSize = 1024;  // texels: about 3 cm each over the shadowed stretch of the view
constexpr int kMottleSize = 128;      // texels, over 8 m
constexpr int kAlbedoUnit = 0;
constexpr int kShadowUnit = 1;
constexpr int kMottleUnit = 2;
// DrawBeams passes its quads to a single Upload, which throws above the stream's limit.
static_assert(Frame::kMaxQuads <= GlQuadStream::kMaxQuads);

// Locations belong to one program, so the lit builds and the sky each hold a set of their own for
// these common uniforms.
struct AtmosphereLocations {
  int zenith, horizon, haze, below, sunDirection, sunColor, cameraPosition, fogDensity, chasmColor, chasmDensity, grade,
      exposure, contrast, saturation, shadowTint, lightTint;
};

// Designated initialisers must follow the order in which the members are declared.
AtmosphereLocations LocateAtmosphere(const GlShader& s) {
  return {.zenith = s.Uniform("u_skyZenith"),
          .horizon = s.Uniform("u_skyHorizon"),
          .haze = s.Uniform("u_skyHaze"),
          .below = s.Uniform("u_skyBelow"),
          .sunDirection = s.Uniform("u_sunDirection"),
          .sunColor = s.Uniform("u_sunColor"),
          .cameraPosition = s.Uniform("u_cameraPosition"),
          .fogDensity = s.Uniform("u_fogDensity"),
          .chasmColor = s.Uniform("u_chasmColor"),
          .chasmDensity = s.Uniform("u_chasmDensity"),
          .grade = s.Uniform("u_grade"),
          .exposure = s.Uniform("u_exposure"),
          .contrast = s.Uniform("u_contrast"),
          .saturation = s.Uniform("u_saturation"),
          .shadowTint = s.Uniform("u_shadowTint"),
          .lightTint = s.Uniform("u_lightTint")};
}

// Writes to the program in use, so the caller must call Use on the one that `at` was looked up in.
void SetAtmosphere(const AtmosphereLocations& at, const Frame& f) {
  const Frame::Air& a = f.air;
  GlShader::Set(at.zenith, a.zenith);
  GlShader::Set(at.horizon, a.horizon);
  GlShader::Set(at.haze, a.haze);
  GlShader::Set(at.below, a.below);
  GlShader::Set(at.sunDirection, a.sunDirection);
  GlShader::Set(at.sunColor, a.sunColor);
  GlShader::Set(at.cameraPosition, f.cameraPosition);
  GlShader::Set(at.fogDensity, a.fogDensity);
  GlShader::Set(at.chasmColor, a.chasmColor);
  GlShader::Set(at.chasmDensity, a.chasmDensity);
  GlShader::Set(at.grade, a.grade ? 1 : 0);
  GlShader::Set(at.exposure, a.exposure);
  GlShader::Set(at.contrast, a.contrast);
  GlShader::Set(at.saturation, a.saturation);
  GlShader::Set(at.shadowTint, a.shadowTint);
  GlShader::Set(at.lightTint, a.lightTint);
}

// The next smaller level of a mip chain: each texel the mean of the 2 x 2 above it.
std::vector<uint8_t> HalfSize(const std::vector<uint8_t>& rgba, int width, int height) {
  const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
  std::vector<uint8_t> half(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
  // Clamping matters for a side of 1, where 2x + 1 would fall outside. An odd side above 1 leaves
  // its last column or row out of the means.
  const auto at = [&](int x, int y, int c) {
    return static_cast<unsigned>(rgba[(static_cast<size_t>(std::min(y, height - 1)) * static_cast<size_t>(width) +
                                       static_cast<size_t>(std::min(x, width - 1))) *
                                          4u +
                                      static_cast<size_t>(c)]);
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < 4; ++c) {
        // Adding 2 before the division rounds to nearest: 10, 11, 11 and 11 sum to 43 and give 11,
        // where plain division would give 10.
        const unsigned sum =
            at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c);
        half[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4u + static_cast<size_t>(c)] =
            static_cast<uint8_t>((sum + 2u) / 4u);
      }
    }
  }
  return half;
}

// A texture's storage for its whole mip chain, its contents still to come.
uint32_t MakeTexture(int width, int height, bool repeat) {
  GLuint handle = 0;
  glGenTextures(1, &handle);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, handle);
  // Counts the halvings of the longer side down to 1: 128 texels make 8 levels.
  int levels = 1;
  while ((std::max(width, height) >> (levels - 1)) > 1) ++levels;
  // This storage is immutable: size, format and level count are fixed from here on, and
  // FillTexture may only replace texels.
  glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, width, height);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // With a single level there is nothing to blend between.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
  return handle;
}

// Every level of a texture from its top one, made here: a software driver's own mip-map generation compiles a
// blit program for it, which costs more than the texels.
void FillTexture(uint32_t handle, int width, int height, std::vector<uint8_t> rgba) {
  // `rgba` is the function's own copy and is overwritten level by level as the chain goes down.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, handle);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  for (int level = 0;; ++level) {
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // 1 x 1 is also the last level MakeTexture allocates, since both halve and round down in the
    // same way.
    if (width == 1 && height == 1) break;
    rgba = HalfSize(rgba, width, height);
    width = std::max(width / 2, 1);
    height = std::max(height / 2, 1);
  }
}

// The lit program built for one way of laying a pattern on, and where its uniforms are.
struct LitProgram {
  // `layout` selects the fragment source, so each build has its own uniform locations and all of
  // them are looked up anew.
  explicit LitProgram(int layout)
      : shader("lit", shader_sources::kLitVertex, shader_sources::LitFragment(layout)),
        at{.model = shader.Uniform("u_model"),
           .normalMatrix = shader.Uniform("u_normalMatrix"),
           .viewProjection = shader.Uniform("u_viewProjection"),
           .lightViewProjection = shader.Uniform("u_lightViewProjection"),
           .objectScale = shader.Uniform("u_objectScale"),
           .normalOffset = shader.Uniform("u_normalOffset"),
           .color = shader.Uniform("u_color"),
           .textureMode = shader.Uniform("u_textureMode"),
           .grainAxis = shader.Uniform("u_grainAxis"),
           .textureGain = shader.Uniform("u_textureGain"),
           .shadowTexel = shader.Uniform("u_shadowTexel"),
           .shadowStrength = shader.Uniform("u_shadowStrength"),
           .unlit = shader.Uniform("u_unlit"),
           .lightDirection = shader.Uniform("u_lightDirection"),
           .lightColor = shader.Uniform("u_lightColor"),
           .ambientSky = shader.Uniform("u_ambientSky"),
           .ambientGround = shader.Uniform("u_ambientGround"),
           .objectBottom = shader.Uniform("u_objectBottom"),
           .objectHeight = shader.Uniform("u_objectHeight"),
           .worldTile = shader.Uniform("u_worldTile"),
           .shadowTaps = shader.Uniform("u_shadowTaps"),
           .contact = shader.Uniform("u_contact"),
           .rim = shader.Uniform("u_rim")},
        atmosphere(LocateAtmosphere(shader)) {
    // Sampler units stay with the program, so setting them once is enough, but the program must be
    // in use while they are set.
    shader.Use();
    GlShader::Set(shader.Uniform("u_albedo"), kAlbedoUnit);
    GlShader::Set(shader.Uniform("u_shadowMap"), kShadowUnit);
    GlShader::Set(shader.Uniform("u_mottle"), kMottleUnit);
  }

  // Declared first because members are initialised in declaration order, and the two below query
  // this shader.
  GlShader shader;
  struct {
    int model, normalMatrix, viewProjection, lightViewProjection, objectScale, normalOffset, color, textureMode,
        grainAxis, textureGain, shadowTexel, shadowStrength, unlit, lightDirection, lightColor, ambientSky,
        ambientGround, objectBottom, objectHeight, worldTile, shadowTaps, contact, rim;
  } at;
  AtmosphereLocations atmosphere;
};

// PatternLayout's results, 0 to 2, index an array of this length; a new layout also needs an entry
// in the Programs constructor.
constexpr int kPatternLayouts = 3;

struct Programs {
  // The initialiser list builds all the programs; the body can then look up their uniforms and set
  // the samplers that stay fixed.
  Programs()
      : lit{LitProgram(0), LitProgram(1), LitProgram(2)},
        depth("shadow depth", shader_sources::kDepthVertex, shader_sources::kDepthFragment),
        sky("sky", shader_sources::kSkyVertex, shader_sources::kSkyFragment),
        outline("outline", shader_sources::kOutlineVertex, shader_sources::kOutlineFragment),
        beam("beam", shader_sources::kQuadVertex, shader_sources::kBeamFragment),
        particle("particle", shader_sources::kQuadVertex, shader_sources::kParticleFragment),
        gui("gui", shader_sources::kGuiVertex, shader_sources::kGuiFragment) {
    // Filled by position, so the order must match the struct's: model, then lightViewProjection.
    depthAt = {depth.Uniform("u_model"), depth.Uniform("u_lightViewProjection")};
    skyAt = {.inverseViewProjection = sky.Uniform("u_inverseViewProjection"),
             .detail = sky.Uniform("u_skyDetail"),
             .clouds = sky.Uniform("u_clouds"),
             .cloudAmount = sky.Uniform("u_cloudAmount"),
             .ridges = sky.Uniform("u_ridges"),
             .ridgeHeight = sky.Uniform("u_ridgeHeight")};
    sky.Use();
    GlShader::Set(sky.Uniform("u_mottle"), kMottleUnit);
    skyAtmosphere = LocateAtmosphere(sky);
    outlineAt = {.model = outline.Uniform("u_model"),
                 .normalMatrix = outline.Uniform("u_normalMatrix"),
                 .viewProjection = outline.Uniform("u_viewProjection"),
                 .viewport = outline.Uniform("u_viewport"),
                 .width = outline.Uniform("u_width"),
                 .color = outline.Uniform("u_color")};
    beamAt = beam.Uniform("u_viewProjection");
    particleAt = particle.Uniform("u_viewProjection");
    guiAt = gui.Uniform("u_screen");
    gui.Use();
    GlShader::Set(gui.Uniform("u_texture"), kAlbedoUnit);
  }

  std::array<LitProgram, kPatternLayouts> lit;  // by PatternLayout
  GlShader depth, sky, outline, beam, particle, gui;
  AtmosphereLocations skyAtmosphere{};
  struct {
    int model, lightViewProjection;
  } depthAt{};
  struct {
    int inverseViewProjection, detail, clouds, cloudAmount, ridges, ridgeHeight;
  } skyAt{};
  struct {
    int model, normalMatrix, viewProjection, viewport, width, color;
  } outlineAt{};
  // GL ignores writes to location -1, so an unset location does no harm.
  int beamAt = -1, particleAt = -1, guiAt = -1;
};

// Selects both the list of items and the blending and depth-write state in DrawMeshPass.
enum class MeshPass { Opaque, Transparent };

// Which build of the lit program lays a texture on.
int PatternLayout(MaterialTexture texture) {
  // Without a default label a compiler can warn about an enumerator that has no case; the last
  // return covers values outside the enum.
  switch (texture) {
    case MaterialTexture::None:
      return 0;
    case MaterialTexture::WoodGrain:
    case MaterialTexture::CrateBoards:
    case MaterialTexture::Stripes:
      return 1;
    case MaterialTexture::Rock:
    case MaterialTexture::Grass:
    case MaterialTexture::Metal:
      return 2;
  }
  return 0;
}

// Which of the world-laid patterns the lit program draws.
int TextureMode(MaterialTexture texture) {
  // The mode has to suit the build that PatternLayout picks: build 1 gets modes 1 and 2, build 2
  // gets 3 to 5. CrateBoards and Stripes share both and differ here only in the texture bound.
  switch (texture) {
    case MaterialTexture::None:
      return 0;
    case MaterialTexture::WoodGrain:
      return 1;
    case MaterialTexture::CrateBoards:
    case MaterialTexture::Stripes:
      return 2;
    case MaterialTexture::Rock:
      return 3;
    case MaterialTexture::Grass:
      return 4;
    case MaterialTexture::Metal:
      return 5;
  }
  return 0;
}

}  // namespace

// The backend's whole state. The draw methods expect the context to be current and, DrawShadows
// apart, the window's framebuffer and viewport to be set.
struct GlRenderBackend::Impl {
  explicit Impl(Window& w);
  ~Impl();

  void DrawFrame(const Frame& f);
  void DrawShadows(const Frame& f);
  void DrawMeshPass(const Frame& f, MeshPass pass);
  void SetPassUniforms(const LitProgram& lit, const Frame& f);
  void DrawSky(const Frame& f);
  void DrawOutlines(const Frame& f);
  void DrawBeams(const Frame& f);
  void DrawParticles(const Frame& f);
  void DrawList(const GuiDrawList& list);
  void WarmUp();

  // Not owned; it must outlive this object, whose destructor still makes its context current.
  Window& window;
  std::unique_ptr<Programs> programs;
  std::array<std::unique_ptr<GlMesh>, 6> meshes;  // by PrimitiveMesh
  // The entry for None is the same handle as whiteTexture, which matters when they are deleted.
  std::array<uint32_t, 7> materialTextures{};     // by MaterialTexture
  uint32_t whiteTexture = 0;
  uint32_t mottleTexture = 0;
  uint32_t emptyVertexArray = 0;
  // Read from GL at the start and bound again after the shadow pass.
  int32_t defaultFramebuffer = 0;
  std::unique_ptr<GlShadowMap> shadowMap;
  std::unique_ptr<GlQuadStream> beamStream;
  std::unique_ptr<GlQuadStream> particleStream;
  std::unique_ptr<GlQuadStream> guiStream;
  std::unique_ptr<GlTextureCache> textures;
  std::unique_ptr<CanvasBatcher> canvasBatcher;
  FrameBuilder builder{kShadowMapSize, &CanvasBatcher::DrawsParticles};
  // Pixels, at least 1 x 1; the viewport, the outline and GUI programs and the kept pixels take
  // their size from it.
  glm::ivec2 drawable{1};

  // Kept from frame to frame so that a steady frame allocates nothing here.
  std::vector<float> vertices;
  // A run of neighbouring quads with one texture; firstQuad counts from the start of the current
  // upload, not of the list.
  struct GuiBatch {
    uint32_t texture = 0;
    int firstQuad = 0;
    int quadCount = 0;
  };
  std::vector<GuiBatch> guiBatches;
  GuiDrawList canvasList;

  bool keepPixels = false;
  // Rows as GL returns them, bottom first; `pixels` holds them top first.
  std::vector<uint8_t> readBuffer;
  std::vector<uint8_t> pixels;
  // An x of 0 means that no frame has been kept yet, which ReadPixels tests.
  glm::ivec2 pixelsSize{0};
  FrameStats stats;
};

GlRenderBackend::Impl::Impl(Window& w) : window(w) {
  // The material textures take longer to make than everything else here; other threads make them meanwhile. The
  // browser's build has none, and where no thread can start each one is made when it is asked for.
#ifdef __EMSCRIPTEN__
  constexpr std::launch kElsewhere = std::launch::deferred;
#else
  constexpr std::launch kElsewhere = std::launch::async | std::launch::deferred;
#endif
  constexpr std::array<MaterialTexture, 6> kMade = {MaterialTexture::WoodGrain, MaterialTexture::CrateBoards,
                                                    MaterialTexture::Stripes,   MaterialTexture::Rock,
                                                    MaterialTexture::Grass,     MaterialTexture::Metal};
  // If a later step throws, the destructors of these futures wait for tasks still running on other
  // threads.
  std::array<std::future<std::vector<uint8_t>>, kMade.size()> texels;
  for (size_t i = 0; i < kMade.size(); ++i) {
    texels[i] = std::async(kElsewhere, [t = kMade[i]] { return ProceduralTextures::Generate(t); });
  }

  // The first GL call must come after this.
  window.MakeCurrent();
  // Some platforms give a window a framebuffer other than 0, so the one bound at the start is
  // remembered.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &defaultFramebuffer);
  programs = std::make_unique<Programs>();
  glReleaseShaderCompiler();  // every program is built: the driver may drop its compiler's tables (about 6 MB here)
  shadowMap = std::make_unique<GlShadowMap>(kShadowMapSize);
  for (size_t i = 0; i < meshes.size(); ++i) {
    // The cast relies on PrimitiveMesh values running from 0 to 5 without gaps.
    meshes[i] = std::make_unique<GlMesh>(PrimitiveGeometry::Build(static_cast<PrimitiveMesh>(i)));
  }
  // The sky takes no vertex attributes, yet its draw has a vertex array of its own, so it does not
  // depend on the last mesh's.
  glGenVertexArrays(1, &emptyVertexArray);
  // The sums, 11 floats for beams and 9 for particles, must equal what the frame packs per vertex,
  // because Upload reads by them. The GUI's 8 must match what DrawList writes.
  beamStream = std::make_unique<GlQuadStream>(std::initializer_list<GlQuadStream::Attribute>{{3}, {2}, {4}, {2}});
  particleStream = std::make_unique<GlQuadStream>(std::initializer_list<GlQuadStream::Attribute>{{3}, {2}, {4}});
  guiStream = std::make_unique<GlQuadStream>(std::initializer_list<GlQuadStream::Attribute>{{2}, {2}, {4}});
  textures = std::make_unique<GlTextureCache>();
  canvasBatcher = std::make_unique<CanvasBatcher>();
  // Used where a material or a GUI quad has no texture, so those draws need no path of their own.
  whiteTexture = MakeTexture(1, 1, false);
  FillTexture(whiteTexture, 1, 1, {255, 255, 255, 255});
  materialTextures[static_cast<size_t>(MaterialTexture::None)] = whiteTexture;
  for (MaterialTexture t : kMade) {
    // Only storage for now: the warm-up can draw with these while their texels are still being
    // made.
    materialTextures[static_cast<size_t>(t)] = MakeTexture(ProceduralTextures::kSize, ProceduralTextures::kSize, true);
  }
  mottleTexture = MakeTexture(kMottleSize, kMottleSize, true);
  FillTexture(mottleTexture, kMottleSize, kMottleSize, ProceduralTextures::GenerateMottle(kMottleSize));
  // A program is finished for the textures' formats and filters, not for what they hold.
  WarmUp();
  for (size_t i = 0; i < kMade.size(); ++i) {
    // get() waits for the other thread, or makes the texels here if the task was deferred, and
    // passes on an exception thrown while making them.
    FillTexture(materialTextures[static_cast<size_t>(kMade[i])], ProceduralTextures::kSize, ProceduralTextures::kSize,
                texels[i].get());
  }
}

GlRenderBackend::Impl::~Impl() {
  // Another context may be current by now, and the deletions below act on whichever one is.
  window.MakeCurrent();
  canvasBatcher.reset();
  textures.reset();
  guiStream.reset();
  particleStream.reset();
  beamStream.reset();
  glDeleteVertexArrays(1, &emptyVertexArray);
  // Starts at 1 because the entry for None is whiteTexture, deleted on its own below. This relies
  // on None having the value 0.
  for (size_t i = 1; i < materialTextures.size(); ++i) glDeleteTextures(1, &materialTextures[i]);
  glDeleteTextures(1, &whiteTexture);
  glDeleteTextures(1, &mottleTexture);
  for (auto& mesh : meshes) mesh.reset();
  shadowMap.reset();
  programs.reset();
}

// Drivers finish a program for the state it is drawn in only at its first draw; a made-up frame with every kind of
// item, drawn once into one pixel and thrown away, does that here instead of in the first frames of play. The
// pixel keeps a software driver from filling a whole screen for nothing.
void GlRenderBackend::Impl::WarmUp() {
  // The passes read this member for their viewports; BeginFrame sets the real size later.
  drawable = glm::ivec2(1);
  Frame f;
  f.hasCamera = f.hasLight = f.shadows = true;
  f.drawable = drawable;
  // The constructor puts 0.1 on the diagonal. With the last element set back to 1, a point at 0.5
  // lands at 0.05 with w = 1, so the shapes stay inside the clip volume.
  f.viewProjection = glm::mat4(0.1f);
  f.viewProjection[3][3] = 1.0f;
  f.lightViewProjection = f.viewProjection;
  f.shadowTexelWorldSize = 0.01f;
  Frame::MeshItem item;
  for (size_t texture = 0; texture < materialTextures.size(); ++texture) {  // every build of the lit program
    item.material.texture = static_cast<MaterialTexture>(texture);
    f.opaque.push_back(item);
  }
  // The item keeps the last texture of the loop; only the unlit flag changes, and then the alpha
  // for the blended pass.
  item.material.unlit = true;
  f.opaque.push_back(item);
  item.material.color.a = 0.5f;
  f.transparent.push_back(item);
  f.shadowCasters.push_back({});
  Frame::OutlineItem outline;
  outline.width = 1.0f;
  f.outlines.push_back(outline);
  // Four vertices of zeros make one quad without area; it still issues the draw call, which is
  // what counts here.
  f.beamVertices.assign(static_cast<size_t>(Frame::kBeamFloatsPerVertex) * 4, 0.0f);
  f.beamQuads = 1;
  f.particleVertices.assign(static_cast<size_t>(Frame::kParticleFloatsPerVertex) * 8, 0.0f);
  // One blended quad out of two makes DrawParticles run both of its blend modes.
  f.blendedParticleQuads = 1;
  f.particleQuads = 2;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(defaultFramebuffer));
  glViewport(0, 0, drawable.x, drawable.y);
  DrawFrame(f);
  GuiDrawList gui;
  gui.quads.emplace_back();
  DrawList(gui);
  glFinish();
  // Drops the counts of the made-up frame.
  stats = {};
}

// Opaque meshes lay down the depth that the later passes test against, so the sky is shaded only
// where nothing covers it. Transparent meshes, beams and particles come last because they mix with
// what is already there and write no depth.
void GlRenderBackend::Impl::DrawFrame(const Frame& f) {
  if (f.shadows) DrawShadows(f);
  DrawMeshPass(f, MeshPass::Opaque);
  DrawSky(f);
  DrawOutlines(f);
  DrawMeshPass(f, MeshPass::Transparent);
  DrawBeams(f);
  DrawParticles(f);
}

void GlRenderBackend::Impl::DrawShadows(const Frame& f) {
  const Programs& p = *programs;
  // Moves drawing to the shadow map; the end of this function has to bring back the window's
  // framebuffer and viewport.
  shadowMap->Begin();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Both sides of a surface cast, so mirrored objects need no change of winding here.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths away from the light, by the slope and by a constant, so that lit
  // surfaces do not shadow themselves in stripes.
  glPolygonOffset(1.5f, 3.0f);
  p.depth.Use();
  GlShader::Set(p.depthAt.lightViewProjection, f.lightViewProjection);
  // Neighbouring casters with the same mesh share one bind.
  const GlMesh* bound = nullptr;
  for (const Frame::ShadowCaster& caster : f.shadowCasters) {
    const GlMesh* mesh = meshes[static_cast<size_t>(caster.mesh)].get();
    if (mesh != bound) {
      mesh->Bind();
      bound = mesh;
    }
    GlShader::Set(p.depthAt.model, caster.model);
    mesh->Draw();
  }
  stats.shadowCasters = static_cast<int>(f.shadowCasters.size());
  glDisable(GL_POLYGON_OFFSET_FILL);
  // The passes that follow draw to the window and do not bind it themselves.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(defaultFramebuffer));
  glViewport(0, 0, drawable.x, drawable.y);
}

void GlRenderBackend::Impl::DrawMeshPass(const Frame& f, MeshPass pass) {
  const bool blended = pass == MeshPass::Transparent;
  const std::vector<Frame::MeshItem>& items = blended ? f.transparent : f.opaque;
  const Programs& p = *programs;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_STENCIL_TEST);
  if (blended) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Tested but not written, so a transparent surface cannot hide another one drawn after it.
    // Items are drawn in list order, with no sorting here.
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  // Items can switch between the builds, so all of them get the pass's values first; uniforms stay
  // with their program when another is used.
  for (const LitProgram& lit : p.lit) SetPassUniforms(lit, f);
  shadowMap->BindTexture(kShadowUnit);
  glActiveTexture(GL_TEXTURE0 + kMottleUnit);
  glBindTexture(GL_TEXTURE_2D, mottleTexture);

  const LitProgram* bound = nullptr;
  const GlMesh* boundMesh = nullptr;
  // No texture has this value, so the first item always binds one.
  int boundTexture = -1;
  for (const Frame::MeshItem& item : items) {
    const MaterialTexture texture = item.material.texture;
    const LitProgram& lit = p.lit[static_cast<size_t>(PatternLayout(texture))];
    if (&lit != bound) {
      lit.shader.Use();
      bound = &lit;
    }
    glFrontFace(item.mirrored ? GL_CCW : GL_CW);  // our meshes wind clockwise on screen when they face us
    GlShader::Set(lit.at.model, item.model);
    GlShader::Set(lit.at.normalMatrix, item.normalMatrix);
    GlShader::Set(lit.at.objectScale, item.scale);
    GlShader::Set(lit.at.objectBottom, item.bottom);
    GlShader::Set(lit.at.objectHeight, item.height);
    // The rgb comes from the linear colour, the alpha from the material's own.
    GlShader::Set(lit.at.color, glm::vec4(item.linearColor, item.material.color.a));
    GlShader::Set(lit.at.unlit, item.material.unlit ? 1 : 0);
    GlShader::Set(lit.at.textureMode, TextureMode(texture));
    if (texture == MaterialTexture::WoodGrain) {
      const glm::vec3 s = item.scale;
      // The grain runs along the longest side: a scale of (1, 4, 2) gives 1, the y axis, and a tie
      // goes to the earlier axis. For other textures the old value stays, which is why this is set
      // anew for each wood item.
      GlShader::Set(lit.at.grainAxis, s.x >= s.y && s.x >= s.z ? 0 : s.y >= s.z ? 1 : 2);
    }
    if (static_cast<int>(texture) != boundTexture) {
      glActiveTexture(GL_TEXTURE0 + kAlbedoUnit);
      glBindTexture(GL_TEXTURE_2D, materialTextures[static_cast<size_t>(texture)]);
      // Follows the unit's binding across items, so a run with one texture binds it once, even
      // when the program changes.
      boundTexture = static_cast<int>(texture);
    }
    const GlMesh* mesh = meshes[static_cast<size_t>(item.mesh)].get();
    if (mesh != boundMesh) {
      mesh->Bind();
      boundMesh = mesh;
    }
    mesh->Draw();
  }
  // Added, not assigned: the opaque and the transparent pass both count here.
  stats.meshes += static_cast<int>(items.size());
  // Undoes what a mirrored last item may have left behind.
  glFrontFace(GL_CW);
  glDepthMask(GL_TRUE);
}

// What every draw of a mesh pass shares.
void GlRenderBackend::Impl::SetPassUniforms(const LitProgram& lit, const Frame& f) {
  // Must come first, as the Set calls write to the program in use.
  lit.shader.Use();
  GlShader::Set(lit.at.viewProjection, f.viewProjection);
  GlShader::Set(lit.at.lightViewProjection, f.lightViewProjection);
  // One and a half shadow texels in world units: texels of 0.03 give 0.045.
  GlShader::Set(lit.at.normalOffset, f.shadowTexelWorldSize * 1.5f);
  // One texel in texture coordinates, 1/1024 for this map.
  GlShader::Set(lit.at.shadowTexel, 1.0f / static_cast<float>(shadowMap->GetSize()));
  // Without a shadow pass the map holds nothing of this frame, so its weight is 0.
  GlShader::Set(lit.at.shadowStrength, f.shadows ? 1.0f : 0.0f);
  // Negated, so the shader gets the direction towards the light.
  GlShader::Set(lit.at.lightDirection, -f.lightForward);
  GlShader::Set(lit.at.lightColor, f.lightColor);
  GlShader::Set(lit.at.ambientSky, f.air.ambientSky);
  GlShader::Set(lit.at.ambientGround, f.air.ambientGround);
  GlShader::Set(lit.at.textureGain, ProceduralTextures::kGain);
  GlShader::Set(lit.at.worldTile, ProceduralTextures::kWorldTile);
  GlShader::Set(lit.at.shadowTaps, f.air.softShadows ? 8 : 4);
  GlShader::Set(lit.at.contact, f.air.contact);
  GlShader::Set(lit.at.rim, f.air.rim);
  SetAtmosphere(lit.atmosphere, f);
}

void GlRenderBackend::Impl::DrawSky(const Frame& f) {
  const Programs& p = *programs;
  glEnable(GL_DEPTH_TEST);
  // The depth buffer is cleared to 1, and LEQUAL lets a fragment at exactly that depth pass where
  // LESS would reject it.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  p.sky.Use();
  GlShader::Set(p.skyAt.inverseViewProjection, f.inverseViewProjection);
  GlShader::Set(p.skyAt.detail, f.air.skyDetail ? 1 : 0);
  GlShader::Set(p.skyAt.clouds, f.air.clouds);
  GlShader::Set(p.skyAt.cloudAmount, f.air.cloudAmount);
  GlShader::Set(p.skyAt.ridges, f.air.ridges);
  GlShader::Set(p.skyAt.ridgeHeight, f.air.ridgeHeight);
  SetAtmosphere(p.skyAtmosphere, f);
  glActiveTexture(GL_TEXTURE0 + kMottleUnit);
  glBindTexture(GL_TEXTURE_2D, mottleTexture);
  // With no attributes enabled, the vertex shader has only the vertex number to work from.
  glBindVertexArray(emptyVertexArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

void GlRenderBackend::Impl::DrawOutlines(const Frame& f) {
  if (f.outlines.empty()) return;
  const Programs& p = *programs;
  p.outline.Use();
  GlShader::Set(p.outlineAt.viewProjection, f.viewProjection);
  // The outline program also gets the size in pixels, next to each item's width.
  GlShader::Set(p.outlineAt.viewport, glm::vec2(drawable));
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_STENCIL_TEST);
  // Opens all stencil bits; a mask left by other code could block the marks.
  glStencilMask(0xff);
  // First the objects themselves into the stencil, whole, then the pushed-out hulls wherever they are not.
  for (int step = 0; step < 2; ++step) {
    const bool band = step == 1;
    // The first step writes no colour, only stencil marks.
    glColorMask(band, band, band, band);
    glDepthMask(GL_FALSE);
    if (band) {
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LEQUAL);
      // Only pixels without a mark take the band, so it stays outside all the outlined objects,
      // and where two of them overlap no line is drawn between them.
      glStencilFunc(GL_NOTEQUAL, 1, 0xff);
      glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    } else {
      // With the depth test off, parts hidden behind other things are marked too, so no band
      // appears inside a half-hidden object.
      glDisable(GL_DEPTH_TEST);
      glStencilFunc(GL_ALWAYS, 1, 0xff);
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    }
    for (const Frame::OutlineItem& item : f.outlines) {
      GlShader::Set(p.outlineAt.model, item.model);
      GlShader::Set(p.outlineAt.normalMatrix, item.normalMatrix);
      // Width 0 keeps the mesh at its own size for the marks; the second step pushes it out.
      GlShader::Set(p.outlineAt.width, band ? item.width : 0.0f);
      const Color c = item.color;
      GlShader::Set(p.outlineAt.color, glm::vec4(c.r, c.g, c.b, 1.0f));
      const GlMesh& mesh = *meshes[static_cast<size_t>(item.mesh)];
      mesh.Bind();
      mesh.Draw();
    }
  }
  stats.outlined = static_cast<int>(f.outlines.size());
  // Needed after the band step as well, which leaves depth writes off. The marks stay in the
  // stencil until BeginFrame clears it.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glDisable(GL_STENCIL_TEST);
}

void GlRenderBackend::Impl::DrawBeams(const Frame& f) {
  // Set before the early return, so the count is right for a frame without beams too.
  stats.beams = f.beams;
  if (f.beamQuads == 0) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Beams add their light, so the order among them does not change the sum.
  glBlendFunc(GL_ONE, GL_ONE);
  programs->beam.Use();
  GlShader::Set(programs->beamAt, f.viewProjection);
  beamStream->Upload(f.beamVertices.data(), f.beamQuads);
  beamStream->Draw(0, f.beamQuads);
  glDepthMask(GL_TRUE);
}

void GlRenderBackend::Impl::DrawParticles(const Frame& f) {
  // The blended quads come first in the vertices, and the additive ones follow from index
  // blendedQuads on.
  const int total = f.particleQuads, blendedQuads = f.blendedParticleQuads;
  stats.particles = total;
  if (total == 0) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  programs->particle.Use();
  GlShader::Set(programs->particleAt, f.viewProjection);
  const size_t floatsPerQuad = static_cast<size_t>(Frame::kParticleFloatsPerVertex) * 4;
  // With 20000 quads, 17000 of them blended, the batches are 0 to 16384, 16384 to 17000 and 17000
  // to 20000.
  for (int first = 0; first < total;) {
    // A batch never straddles the change of blending.
    const int end = std::min(first + GlQuadStream::kMaxQuads, first < blendedQuads ? blendedQuads : total);
    // Both modes weigh the colour by its alpha; the additive one keeps all of what is behind.
    glBlendFunc(GL_SRC_ALPHA, first < blendedQuads ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
    particleStream->Upload(f.particleVertices.data() + static_cast<size_t>(first) * floatsPerQuad, end - first);
    // Starts at 0 because each upload puts its batch at the front of the buffer.
    particleStream->Draw(0, end - first);
    first = end;
  }
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_TRUE);
}

void GlRenderBackend::Impl::DrawList(const GuiDrawList& list) {
  const int total = static_cast<int>(list.quads.size());
  if (total == 0) return;
  // Quads cover each other purely in list order, so everything below must preserve that order.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_BLEND);
  // Alpha has factors of its own, so drawing over an opaque pixel leaves it opaque: 0.5 + 1 · 0.5
  // = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  programs->gui.Use();
  GlShader::Set(programs->guiAt, glm::vec2(drawable));
  // Lists longer than one upload are drawn in slices, each with its own vertices and batches.
  for (int first = 0; first < total; first += GlQuadStream::kMaxQuads) {
    const int count = std::min(GlQuadStream::kMaxQuads, total - first);
    vertices.clear();
    guiBatches.clear();
    for (int i = 0; i < count; ++i) {
      const GuiDrawList::Quad& q = list.quads[static_cast<size_t>(first + i)];
      Texture* texture = q.texture.Get();
      const uint32_t handle = texture != nullptr ? textures->Get(*texture) : whiteTexture;
      // Only neighbours are joined, which keeps the paint order: textures A, A, B, A make three
      // batches, not two.
      if (guiBatches.empty() || guiBatches.back().texture != handle) guiBatches.push_back({handle, i, 0});
      ++guiBatches.back().quadCount;
      const glm::vec2 lo = q.rect.GetMin(), hi = q.rect.GetMax();
      const glm::vec2 uvLo(q.uv.x, q.uv.y), uvHi(q.uv.x + q.uv.width, q.uv.y + q.uv.height);
      // Both sets of corners must run round the quad in the same order as the uvs below, as the
      // stream's fixed triangles expect.
      const std::array<glm::vec2, 4> corners =
          q.corners ? *q.corners : std::array<glm::vec2, 4>{lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
      const glm::vec2 uvs[4] = {uvLo, {uvHi.x, uvLo.y}, uvHi, {uvLo.x, uvHi.y}};
      for (int k = 0; k < 4; ++k) {
        // The third component of 1 lets the 3 x 3 matrix move points as well as turn and scale
        // them.
        const glm::vec3 at = q.matrix * glm::vec3(corners[k], 1.0f);
        // Eight floats in the order of guiStream's layout: position, uv, tint.
        vertices.insert(vertices.end(), {at.x, at.y, uvs[k].x, uvs[k].y, q.tint.r, q.tint.g, q.tint.b, q.tint.a});
      }
    }
    guiStream->Upload(vertices.data(), count);
    glActiveTexture(GL_TEXTURE0 + kAlbedoUnit);
    for (const GuiBatch& batch : guiBatches) {
      glBindTexture(GL_TEXTURE_2D, batch.texture);
      guiStream->Draw(batch.firstQuad, batch.quadCount);
    }
  }
  // Added, since canvases and GUI lists can both be drawn in one frame.
  stats.guiQuads += total;
  glDepthMask(GL_TRUE);
}

GlRenderBackend::GlRenderBackend(Window& window) : impl_(std::make_unique<Impl>(window)) {}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
GlRenderBackend::~GlRenderBackend() = default;

glm::ivec2 GlRenderBackend::GetDrawableSize() const { return impl_->window.GetDrawableSize(); }

void GlRenderBackend::BeginFrame() {
  Impl& m = *impl_;
  m.window.MakeCurrent();
  // A window can report a size of 0, when minimised for example; the clamp keeps later sizes and
  // divisions valid.
  m.drawable = glm::max(m.window.GetDrawableSize(), glm::ivec2(1));
  m.stats = {};
  m.textures->Sweep();
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m.defaultFramebuffer));
  glViewport(0, 0, m.drawable.x, m.drawable.y);
  // glClear obeys the write masks and the scissor test, so they are opened before it; otherwise
  // parts of the last frame could remain.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xff);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.08f, 0.07f, 0.09f, 1.0f);
  glClearDepthf(1.0f);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlRenderBackend::DrawScene(Scene& scene) {
  Impl& m = *impl_;
  const Frame& frame = m.builder.Build(scene, m.drawable);
  // Without a camera the cleared background stays, and canvases can still be drawn over it.
  if (!frame.hasCamera) return;
  m.stats.culled = frame.culled;
  m.DrawFrame(frame);
}

void GlRenderBackend::DrawCanvases(Scene& scene) {
  Impl& m = *impl_;
  // Emptied but kept, so its memory serves again from frame to frame.
  m.canvasList.quads.clear();
  m.canvasBatcher->Build(scene, glm::vec2(m.drawable), m.canvasList);
  m.DrawList(m.canvasList);
}

void GlRenderBackend::DrawGui(const GuiDrawList& list) { impl_->DrawList(list); }

void GlRenderBackend::Finish() const { glFinish(); }

void GlRenderBackend::EndFrame() {
  Impl& m = *impl_;
  // Must happen before the swap, after which the contents of the back buffer are no longer
  // defined.
  if (m.keepPixels) {
    const glm::ivec2 size = m.drawable;
    const size_t row = static_cast<size_t>(size.x) * 4u;
    const size_t bytes = row * static_cast<size_t>(size.y);
    m.readBuffer.resize(bytes);
    m.pixels.resize(bytes);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, m.readBuffer.data());
    // GL's rows start at the bottom.
    for (int y = 0; y < size.y; ++y) {
      // With a height of 3, row 0 comes from row 2, row 1 from itself and row 2 from row 0.
      std::memcpy(&m.pixels[static_cast<size_t>(y) * row], &m.readBuffer[static_cast<size_t>(size.y - 1 - y) * row],
                  row);
    }
    // Blended passes can leave alpha below 1 in the framebuffer; the kept picture is made fully
    // opaque.
    for (size_t i = 3; i < bytes; i += 4) m.pixels[i] = 255;
    m.pixelsSize = size;
  }
  m.window.Swap();
}

// Takes effect at the next EndFrame. Switching it off leaves the last kept frame readable.
void GlRenderBackend::SetKeepPixels(bool keep) { impl_->keepPixels = keep; }
glm::ivec2 GlRenderBackend::GetPixelsSize() const { return impl_->pixelsSize; }
const GlRenderBackend::FrameStats& GlRenderBackend::GetFrameStats() const { return impl_->stats; }

const std::vector<uint8_t>& GlRenderBackend::ReadPixels() const {
  // The size is set only after a frame has been copied, so 0 means there is none. The returned
  // buffer is overwritten by the next kept frame.
  if (impl_->pixelsSize.x == 0) {
    throw std::logic_error("no frame was kept: call SetKeepPixels(true) before drawing it");
  }
  return impl_->pixels;
}

void GlRenderBackend::SaveScreenshot(const std::filesystem::path& path) const {
  // ReadPixels is evaluated before Write is entered, so without a kept frame this throws and Write
  // does not run.
  PngWriter::Write(path, impl_->pixelsSize.x, impl_->pixelsSize.y, ReadPixels());
}

}  // namespace sw
