/*
 * Draws the world's frames with OpenGL ES 3. The constructor builds the long-lived GL objects, and
 * BeginFrame clears the window. DrawScene then reads the camera and sun, gathers the visible
 * meshes into one sorted list, and runs its passes over that list before adding beams and
 * particles. Canvases and the overlay share one path for flat quads, and EndFrame may copy the
 * pixels before it swaps. GL state carries over from pass to pass, so a pass sets what it depends
 * on, and those that turn depth writing off turn it on again. The window's context must be current
 * throughout.
 */
#include "platform/render/gl/GlRenderBackend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include <GLES3/gl3.h>
#include <glm/common.hpp>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "platform/fx/ParticleSystem.h"
#include "platform/loop/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlMesh.h"
#include "platform/render/gl/GlQuadStream.h"
#include "platform/render/gl/GlShader.h"
#include "platform/render/gl/GlShadowMap.h"
#include "platform/render/gl/GlTextureCache.h"
#include "platform/render/gl/PngWriter.h"
#include "platform/render/gl/PrimitiveGeometry.h"
#include "platform/render/gl/ProceduralTextures.h"
#include "platform/render/gl/ShaderSources.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasBatcher.h"

namespace sw {

namespace {

constexpr int kShadowMapSize = 1024;         // texels: about 3 cm each over the shadowed stretch of the view
constexpr float kShadowDistance = 22.0f;     // m of the view that gets shadows
constexpr float kChasmDensity = 0.085f;      // 1/m below ground level
constexpr float kReferenceHeight = 1920.0f;  // px: outline widths are given for this screen height
constexpr float kBeamGlow = 2.5f;            // a beam's glow spans this many times its width
constexpr float kParticleFadeIn = 0.08f;     // s
constexpr float kParticleNearFade = 1.2f;    // m from the eye where particles start to thin out
constexpr int kMottleSize = 128;             // texels, over 8 m
// Texture units. Programs writes these numbers into the samplers once, so the passes must bind to
// the same units.
constexpr int kAlbedoUnit = 0;
constexpr int kShadowUnit = 1;
constexpr int kMottleUnit = 2;

// A power of 2.2 approximates the sRGB curve: 0.5 becomes about 0.22. The max is needed because
// pow of a negative number with a fractional exponent is NaN.
float ToLinear(float c) { return std::pow(std::max(c, 0.0f), 2.2f); }
glm::vec3 ToLinear(glm::vec3 c) { return {ToLinear(c.x), ToLinear(c.y), ToLinear(c.z)}; }
glm::vec3 Rgb(Color c) { return {c.r, c.g, c.b}; }

// Half the size of each primitive along its axes, by PrimitiveMesh.
constexpr glm::vec3 kHalfExtents[] = {{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 1.0f, 0.5f},
                                      {0.5f, 1.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.5f, 0.0f}};

// Uniform locations differ from program to program, so the lit and sky programs have a set each
// for the same values.
struct AtmosphereLocations {
  int zenith, horizon, haze, below, sunDirection, sunColor, cameraPosition, fogDensity, chasmColor, chasmDensity;
};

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
          .chasmDensity = s.Uniform("u_chasmDensity")};
}

// The frame's air and light in linear colour, filled by PrepareFrame. The two ambient colours are
// not sent by SetAtmosphere; DrawOpaque sends them itself.
struct AtmosphereValues {
  glm::vec3 zenith{0.0f}, horizon{0.0f}, haze{0.0f}, below{0.0f}, sunDirection{0, 1, 0}, sunColor{0.0f},
      cameraPosition{0.0f}, chasmColor{0.0f}, ambientSky{0.0f}, ambientGround{0.0f};
  float fogDensity = 0.0f;  // 1/m
};

// Uniforms go to the program in use, so the caller must have called Use on the one that the
// locations came from.
void SetAtmosphere(const AtmosphereLocations& at, const AtmosphereValues& a) {
  GlShader::Set(at.zenith, a.zenith);
  GlShader::Set(at.horizon, a.horizon);
  GlShader::Set(at.haze, a.haze);
  GlShader::Set(at.below, a.below);
  GlShader::Set(at.sunDirection, a.sunDirection);
  GlShader::Set(at.sunColor, a.sunColor);
  GlShader::Set(at.cameraPosition, a.cameraPosition);
  GlShader::Set(at.fogDensity, a.fogDensity);
  GlShader::Set(at.chasmColor, a.chasmColor);
  GlShader::Set(at.chasmDensity, kChasmDensity);
}

// The view frustum's planes, pointing inward.
struct Frustum {
  // A point is inside when -w <= x, y, z <= w in clip space. Each bound is a sum or difference of
  // matrix rows: x >= -w becomes dot(r3 + r0, point) >= 0, the left plane.
  explicit Frustum(const glm::mat4& viewProjection) {
    const glm::vec4 r0 = glm::row(viewProjection, 0), r1 = glm::row(viewProjection, 1),
                    r2 = glm::row(viewProjection, 2), r3 = glm::row(viewProjection, 3);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
    // With unit normals the plane equation gives a true distance, which Touches can compare with a
    // radius.
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
  }
  // Rejects a sphere that lies wholly behind one plane: with a radius of 1, a centre 0.5 m outside
  // is kept and one 1.5 m outside is dropped. A sphere just off a corner may pass while out of
  // sight, which costs a draw but never loses a visible object.
  bool Touches(glm::vec3 centre, float radius) const {
    for (const glm::vec4& p : planes) {
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    }
    return true;
  }
  glm::vec4 planes[6];
};

// Nine floats in the order of particleStream_'s attributes: position 3, uv 2, colour 4. The two
// must change together.
void PushVertex(std::vector<float>& out, glm::vec3 p, glm::vec2 uv, Color c) {
  out.insert(out.end(), {p.x, p.y, p.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
}

// Uploads an RGBA8 image and returns its handle, which the caller must delete. It leaves the
// texture bound on unit 0.
uint32_t MakeTexture(int width, int height, const uint8_t* rgba, bool repeat) {
  GLuint handle = 0;
  glGenTextures(1, &handle);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, handle);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // A single texel has no smaller levels to blend between, so the white texture does without
  // mipmaps.
  if (width > 1 || height > 1) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  }
  return handle;
}

}  // namespace

// The shader programs with their uniform locations, looked up once here rather than at every draw.
// It also carries the atmosphere and the inverse view-projection from PrepareFrame to the passes
// that send them.
struct GlRenderBackend::Programs {
  Programs()
      : lit("lit", shader_sources::kLitVertex, shader_sources::kLitFragment),
        depth("shadow depth", shader_sources::kDepthVertex, shader_sources::kDepthFragment),
        sky("sky", shader_sources::kSkyVertex, shader_sources::kSkyFragment),
        outline("outline", shader_sources::kOutlineVertex, shader_sources::kOutlineFragment),
        beam("beam", shader_sources::kBeamVertex, shader_sources::kBeamFragment),
        particle("particle", shader_sources::kParticleVertex, shader_sources::kParticleFragment),
        gui("gui", shader_sources::kGuiVertex, shader_sources::kGuiFragment) {
    litAt = {.model = lit.Uniform("u_model"),
             .normalMatrix = lit.Uniform("u_normalMatrix"),
             .viewProjection = lit.Uniform("u_viewProjection"),
             .lightViewProjection = lit.Uniform("u_lightViewProjection"),
             .objectScale = lit.Uniform("u_objectScale"),
             .normalOffset = lit.Uniform("u_normalOffset"),
             .color = lit.Uniform("u_color"),
             .textureMode = lit.Uniform("u_textureMode"),
             .grainAxis = lit.Uniform("u_grainAxis"),
             .textureGain = lit.Uniform("u_textureGain"),
             .shadowTexel = lit.Uniform("u_shadowTexel"),
             .shadowStrength = lit.Uniform("u_shadowStrength"),
             .unlit = lit.Uniform("u_unlit"),
             .lightDirection = lit.Uniform("u_lightDirection"),
             .lightColor = lit.Uniform("u_lightColor"),
             .ambientSky = lit.Uniform("u_ambientSky"),
             .ambientGround = lit.Uniform("u_ambientGround")};
    litAtmosphere = LocateAtmosphere(lit);
    // A sampler's unit is stored in its program and stays there, so setting it once at start-up is
    // enough. The program has to be in use while it is set.
    lit.Use();
    GlShader::Set(lit.Uniform("u_albedo"), kAlbedoUnit);
    GlShader::Set(lit.Uniform("u_shadowMap"), kShadowUnit);
    GlShader::Set(lit.Uniform("u_mottle"), kMottleUnit);
    // Filled by position, so the order must follow the fields of depthAt: model, then
    // lightViewProjection.
    depthAt = {depth.Uniform("u_model"), depth.Uniform("u_lightViewProjection")};
    skyAt = {sky.Uniform("u_inverseViewProjection")};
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

  GlShader lit, depth, sky, outline, beam, particle, gui;
  struct {
    int model, normalMatrix, viewProjection, lightViewProjection, objectScale, normalOffset, color, textureMode,
        grainAxis, textureGain, shadowTexel, shadowStrength, unlit, lightDirection, lightColor, ambientSky,
        ambientGround;
  } litAt{};
  AtmosphereLocations litAtmosphere{}, skyAtmosphere{};
  struct {
    int model, lightViewProjection;
  } depthAt{};
  struct {
    int inverseViewProjection;
  } skyAt{};
  struct {
    int model, normalMatrix, viewProjection, viewport, width, color;
  } outlineAt{};
  // GL ignores a write to location -1, so these defaults do nothing until a real location is
  // stored.
  int beamAt = -1, particleAt = -1, guiAt = -1;

  AtmosphereValues atmosphere;
  glm::mat4 inverseViewProjection{1.0f};
};

// The context is made current first because everything after it creates GL objects.
GlRenderBackend::GlRenderBackend(Window& window) : window_(window) {
  window_.MakeCurrent();
  // Some platforms draw to a framebuffer other than 0, so the one bound at the start is
  // remembered, and the passes return to it.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &defaultFramebuffer_);
  programs_ = std::make_unique<Programs>();
  shadowMap_ = std::make_unique<GlShadowMap>(kShadowMapSize);
  // The index is the PrimitiveMesh value itself, which is how the passes look a mesh up;
  // kHalfExtents follows the same order.
  for (size_t i = 0; i < meshes_.size(); ++i) {
    meshes_[i] = std::make_unique<GlMesh>(PrimitiveGeometry::Build(static_cast<PrimitiveMesh>(i)));
  }
  const uint8_t white[4] = {255, 255, 255, 255};
  whiteTexture_ = MakeTexture(1, 1, white, false);
  // White leaves the colour it is multiplied with unchanged, so an untextured material can take
  // the same path as a textured one. The handle is shared, which the destructor allows for.
  materialTextures_[static_cast<size_t>(MaterialTexture::None)] = whiteTexture_;
  for (MaterialTexture t : {MaterialTexture::WoodGrain, MaterialTexture::CrateBoards, MaterialTexture::Stripes}) {
    const std::vector<uint8_t> pixels = ProceduralTextures::Generate(t);
    materialTextures_[static_cast<size_t>(t)] =
        MakeTexture(ProceduralTextures::kSize, ProceduralTextures::kSize, pixels.data(), true);
  }
  mottleTexture_ = MakeTexture(kMottleSize, kMottleSize, ProceduralTextures::GenerateMottle(kMottleSize).data(), true);
  // GL ES draws the sky from a vertex array without attributes.
  glGenVertexArrays(1, &emptyVertexArray_);
  // Floats per vertex, attribute by attribute. Beams take 11 (position, uv, colour, dash and
  // kind), particles 9, and flat quads 8 (position, uv, tint). The code that pushes the vertices
  // must keep to these orders.
  beamStream_ = std::make_unique<GlQuadStream>(std::initializer_list<GlQuadStream::Attribute>{{3}, {2}, {4}, {2}});
  particleStream_ = std::make_unique<GlQuadStream>(std::initializer_list<GlQuadStream::Attribute>{{3}, {2}, {4}});
  guiStream_ = std::make_unique<GlQuadStream>(std::initializer_list<GlQuadStream::Attribute>{{2}, {2}, {4}});
  textures_ = std::make_unique<GlTextureCache>();
  canvasBatcher_ = std::make_unique<CanvasBatcher>();
}

// GL deletes names in the current context, so this window's context must be current before
// anything is released.
GlRenderBackend::~GlRenderBackend() {
  window_.MakeCurrent();
  canvasBatcher_.reset();
  textures_.reset();
  guiStream_.reset();
  particleStream_.reset();
  beamStream_.reset();
  glDeleteVertexArrays(1, &emptyVertexArray_);
  // Starts at 1 because entry 0, None, is whiteTexture_, which is deleted on its own below.
  for (size_t i = 1; i < materialTextures_.size(); ++i) glDeleteTextures(1, &materialTextures_[i]);
  glDeleteTextures(1, &whiteTexture_);
  glDeleteTextures(1, &mottleTexture_);
  for (auto& mesh : meshes_) mesh.reset();
  shadowMap_.reset();
  programs_.reset();
}

glm::ivec2 GlRenderBackend::GetDrawableSize() const { return window_.GetDrawableSize(); }

void GlRenderBackend::BeginFrame() {
  window_.MakeCurrent();
  // A minimised window can report 0 x 0; at least 1 pixel keeps the aspect ratio in PrepareFrame
  // from dividing by zero.
  drawable_ = glm::max(window_.GetDrawableSize(), glm::ivec2(1));
  stats_ = {};
  textures_->Sweep();
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(defaultFramebuffer_));
  glViewport(0, 0, drawable_.x, drawable_.y);
  // glClear obeys the colour, depth and stencil masks and the scissor, so they are opened first; a
  // mask left shut would keep last frame's contents.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xff);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.08f, 0.07f, 0.09f, 1.0f);
  glClearDepthf(1.0f);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// The order matters. PrepareFrame sets the matrices that CollectItems culls and sorts with. The
// sky follows the opaque meshes, so that the depth test skips it where they cover it. See-through
// meshes come after the sky and the outlines because they blend with what is already there; beams
// and particles then go on top.
void GlRenderBackend::DrawScene(Scene& scene) {
  PrepareFrame(scene);
  // Without a camera the 3D part stays at the clear colour, while canvases and the overlay are
  // still drawn by their own calls.
  if (!hasCamera_) return;
  CollectItems(scene);
  if (shadows_) DrawShadows();
  DrawOpaque(false);
  DrawSky();
  DrawOutlines();
  DrawOpaque(true);
  DrawBeams(scene);
  DrawParticles(scene);
}

// Reads the camera, the sun and the air into the members that the later passes share. Without a
// camera it returns early and leaves the old values, so they must not be used then.
void GlRenderBackend::PrepareFrame(Scene& scene) {
  const Camera* camera = Camera::GetMain(scene);
  hasCamera_ = camera != nullptr;
  if (!hasCamera_) return;
  const float aspect =
      camera->HasAspectSet() ? camera->GetAspect() : static_cast<float>(drawable_.x) / static_cast<float>(drawable_.y);
  const float fov = glm::radians(camera->GetFieldOfView());
  // Left-handed, with depth from -1 to 1 as GL clips it. View-space z therefore grows away from
  // the eye, which the sorting in CollectItems relies on.
  const glm::mat4 projection = glm::perspectiveLH_NO(fov, aspect, camera->GetNearClip(), camera->GetFarClip());
  view_ = camera->GetViewMatrix();
  viewProjection_ = projection * view_;
  const Transform& eye = camera->GetTransform();
  cameraPosition_ = eye.GetPosition();
  cameraRight_ = eye.GetRight();
  cameraUp_ = eye.GetUp();
  const Color clear = camera->GetClearColor();
  clearColor_ = Rgb(clear);

  const Light* sun = nullptr;
  // The first active directional light found is the sun; further lights do not reach this
  // backend's shading.
  for (const Light* light : scene.FindObjectsOfType<Light>()) {
    if (light->IsActiveAndEnabled() && light->GetLightType() == LightType::Directional) {
      sun = light;
      break;
    }
  }
  hasLight_ = sun != nullptr;
  shadows_ = hasLight_ && sun->GetShadows();
  // With no sun the direction points straight down, so that it is still a valid unit vector, and
  // the black colour makes it add nothing.
  lightForward_ = hasLight_ ? glm::normalize(sun->GetTransform().GetForward()) : glm::vec3(0, -1, 0);
  lightColor_ = hasLight_ ? ToLinear(Rgb(sun->GetColor())) * sun->GetIntensity() : glm::vec3(0.0f);
  if (shadows_) {
    // The sphere around the first kShadowDistance metres of the view.
    const float tanV = std::tan(fov * 0.5f), tanH = tanV * aspect;
    // The sphere's centre is 11 m ahead, and its radius reaches the corners of the view at 22 m.
    // With a 60 degree view and an aspect of 1, both tangents are 0.577, so the radius is sqrt(121
    // + 484 * 0.667), about 21 m. It depends on the field of view and aspect alone, so turning the
    // camera does not resize the shadowed area.
    const float half = kShadowDistance * 0.5f;
    const float radius = std::sqrt(half * half + kShadowDistance * kShadowDistance * (tanV * tanV + tanH * tanH));
    lightViewProjection_ = shadowMap_->Fit(lightForward_, cameraPosition_ + eye.GetForward() * half, radius);
  }

  // A warm horizon under the camera's sky colour; below it a lilac haze darkening into the chasm.
  AtmosphereValues& a = programs_->atmosphere;
  const Atmosphere& air = camera->GetAtmosphere();
  a.zenith = ToLinear(clearColor_);
  // The tint is mixed in before the conversion to linear, so its amount works on the colours as
  // they are written in data.
  a.horizon = ToLinear(glm::mix(clearColor_, Rgb(air.horizonTint), air.horizonTintAmount));
  a.haze = ToLinear(Rgb(air.haze));
  a.below = ToLinear(Rgb(air.below));
  a.chasmColor = ToLinear(Rgb(air.chasm));
  // The shaders are given the direction toward the sun, the reverse of the way its light travels.
  a.sunDirection = -lightForward_;
  a.sunColor = lightColor_;
  a.cameraPosition = cameraPosition_;
  a.fogDensity = air.fogDensity;
  // Half the sky light comes from the zenith colour, so changing the camera's clear colour also
  // shifts the ambient light.
  a.ambientSky = glm::mix(ToLinear(Rgb(air.ambientSky)), a.zenith, 0.5f) * air.ambientSkyStrength;
  a.ambientGround = ToLinear(Rgb(air.ambientGround)) * air.ambientGroundStrength;
  // Ambient light is all that is left without a sun, so it is raised to make up for part of the
  // loss.
  if (!hasLight_) {
    a.ambientSky *= 1.8f;
    a.ambientGround *= 1.8f;
  }
  programs_->inverseViewProjection = glm::inverse(viewProjection_);
}

// Builds the list that the mesh passes share, one item for each visible renderer that has volume.
// Items outside the view stay in it, because their shadows can still fall inside; the colour
// passes skip them by inView.
void GlRenderBackend::CollectItems(Scene& scene) {
  items_.clear();
  const Frustum frustum(viewProjection_);
  // Outline widths are meant for a 1920 px tall screen: at 960 px the scale is 0.5, and a width of
  // 4 becomes 2 px.
  const float outlineScale = static_cast<float>(drawable_.y) / kReferenceHeight;
  for (const MeshRenderer* renderer : scene.FindObjectsOfType<MeshRenderer>()) {
    if (!renderer->IsVisible()) continue;
    const Transform& transform = renderer->GetTransform();
    const glm::mat4 model = transform.GetLocalToWorldMatrix();
    const glm::mat3 linear(model);
    // The determinant is the change in volume, so a zero scale on one axis makes it 0 and the
    // inverse below would not exist. The limit is a uniform scale of about 0.0001.
    const float det = glm::determinant(linear);
    if (!std::isfinite(det) || std::abs(det) < 1e-12f) continue;  // flattened to nothing
    DrawItem& item = items_.emplace_back();
    item.model = model;
    // Normals need the inverse transpose to stay perpendicular when the scale is uneven. Scaled by
    // (2, 1, 1), a slope with normal (1, 1, 0) has the normal (0.5, 1, 0) before normalising.
    item.normalMatrix = glm::transpose(glm::inverse(linear));
    // The columns are the object's axes in the world, so their lengths are its scale with the
    // parents' included.
    item.scale = {glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])};
    item.mesh = renderer->GetMesh();
    item.material = renderer->GetMaterial();
    item.linearColor = ToLinear(Rgb(item.material.color));
    item.castShadows = renderer->GetCastShadows();
    // A negative determinant means an odd number of flipped axes, which turns the triangles'
    // winding round; DrawOpaque swaps the front face for these.
    item.mirrored = det < 0.0f;
    const glm::vec3 half = kHalfExtents[static_cast<size_t>(item.mesh)];
    // Adding up the three half-axes gives at least the distance to the farthest corner, even when
    // the axes are skewed. A unit cube gets 1.5 where 0.87 would do, so culling errs toward
    // drawing.
    const float radius =
        glm::length(linear[0]) * half.x + glm::length(linear[1]) * half.y + glm::length(linear[2]) * half.z;
    item.inView = frustum.Touches(glm::vec3(model[3]), radius);
    // Measured at the object's origin, so large or overlapping meshes are sorted only roughly. For
    // opaque ones the depth test settles the rest.
    item.viewDepth = (view_ * model[3]).z;
    if (!item.inView) ++stats_.culled;
    // The nearest highlighted outline on the way up the tree draws around this renderer.
    for (const Transform* t = &transform; t != nullptr; t = t->GetParent()) {
      const Outline* outline = t->GetGameObject().GetComponent<Outline>();
      if (outline != nullptr && outline->IsActiveAndEnabled() && outline->IsHighlighted()) {
        item.outlined = outline->GetWidth() > 0.0f;
        item.outlineColor = outline->GetColor();
        item.outlineWidth = outline->GetWidth() * outlineScale;
        break;
      }
    }
  }
  // Near to far: the depth test then spares the shading of what is hidden.
  std::sort(items_.begin(), items_.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.viewDepth < b.viewDepth; });
}

// Renders the casters' depth as the sun sees them, using the matrix fitted in PrepareFrame.
// DrawOpaque reads the result.
void GlRenderBackend::DrawShadows() {
  const Programs& p = *programs_;
  shadowMap_->Begin();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Both sides are drawn, so flat meshes cast a shadow whichever way they face, and mirrored ones
  // need no special case.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth a little away from the light, more on steep slopes, so that a surface
  // does not shade itself in stripes.
  glPolygonOffset(1.5f, 3.0f);
  p.depth.Use();
  GlShader::Set(p.depthAt.lightViewProjection, lightViewProjection_);
  // Skips the bind when neighbours in the list share a mesh. The list is sorted by depth, not by
  // mesh, so this saves only on runs.
  const GlMesh* bound = nullptr;
  for (const DrawItem& item : items_) {
    // There is no inView test here, on purpose: a caster behind the camera can shade what is in
    // front of it. Alpha has no partial shadow, so 0.4 casts none and 0.5 a full one.
    if (!item.castShadows || item.material.color.a < 0.5f) continue;
    const GlMesh* mesh = meshes_[static_cast<size_t>(item.mesh)].get();
    if (mesh != bound) {
      mesh->Bind();
      bound = mesh;
    }
    GlShader::Set(p.depthAt.model, item.model);
    mesh->Draw();
    ++stats_.shadowCasters;
  }
  // The offset would shift depths in the later passes too, and those passes draw to the window, so
  // its framebuffer and viewport are put back.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(defaultFramebuffer_));
  glViewport(0, 0, drawable_.x, drawable_.y);
}

void GlRenderBackend::BindMaterialTexture(MaterialTexture texture) const {
  glActiveTexture(GL_TEXTURE0 + kAlbedoUnit);
  glBindTexture(GL_TEXTURE_2D, materialTextures_[static_cast<size_t>(texture)]);
}

// Draws one half of the list: the solid meshes, or with true the see-through ones. DrawScene calls
// it twice so that the sky and outlines can go in between.
void GlRenderBackend::DrawOpaque(bool transparent) {
  const Programs& p = *programs_;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_STENCIL_TEST);
  if (transparent) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are tested against the solid ones but write no depth, so they do not
    // cut away what is drawn after them.
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  p.lit.Use();
  GlShader::Set(p.litAt.viewProjection, viewProjection_);
  GlShader::Set(p.litAt.lightViewProjection, lightViewProjection_);
  // The offset is one and a half shadow texels in world units, so it follows the size of the
  // fitted area.
  GlShader::Set(p.litAt.normalOffset, shadowMap_->GetTexelWorldSize() * 1.5f);
  GlShader::Set(p.litAt.shadowTexel, 1.0f / static_cast<float>(shadowMap_->GetSize()));
  // With shadows off, the matrix and map may be left over from an earlier frame, and the strength
  // of 0 tells the shader so.
  GlShader::Set(p.litAt.shadowStrength, shadows_ ? 1.0f : 0.0f);
  GlShader::Set(p.litAt.lightDirection, -lightForward_);
  GlShader::Set(p.litAt.lightColor, lightColor_);
  GlShader::Set(p.litAt.ambientSky, p.atmosphere.ambientSky);
  GlShader::Set(p.litAt.ambientGround, p.atmosphere.ambientGround);
  GlShader::Set(p.litAt.textureGain, ProceduralTextures::kGain);
  SetAtmosphere(p.litAtmosphere, p.atmosphere);
  shadowMap_->BindTexture(kShadowUnit);
  glActiveTexture(GL_TEXTURE0 + kMottleUnit);
  glBindTexture(GL_TEXTURE_2D, mottleTexture_);

  // Neither null nor -1 matches a real mesh or texture, so the first item drawn binds both.
  const GlMesh* boundMesh = nullptr;
  int boundTexture = -1;
  // Opaque near to far, see-through far to near.
  for (size_t i = 0; i < items_.size(); ++i) {
    // The list runs near to far and is read backward for blending: with 5 items, i = 0 picks item
    // 4.
    const DrawItem& item = items_[transparent ? items_.size() - 1 - i : i];
    // Both passes use the same limit, so an item in view is drawn in exactly one of them. Alpha
    // 0.999 and up counts as solid.
    if (!item.inView || transparent != (item.material.color.a < 0.999f)) continue;
    glFrontFace(item.mirrored ? GL_CCW : GL_CW);  // our meshes wind clockwise on screen when they face us
    GlShader::Set(p.litAt.model, item.model);
    GlShader::Set(p.litAt.normalMatrix, item.normalMatrix);
    GlShader::Set(p.litAt.objectScale, item.scale);
    GlShader::Set(p.litAt.color, glm::vec4(item.linearColor, item.material.color.a));
    GlShader::Set(p.litAt.unlit, item.material.unlit ? 1 : 0);
    const MaterialTexture texture = item.material.texture;
    GlShader::Set(p.litAt.textureMode, texture == MaterialTexture::None        ? 0
                                       : texture == MaterialTexture::WoodGrain ? 1
                                                                               : 2);
    if (texture == MaterialTexture::WoodGrain) {
      const glm::vec3 s = item.scale;
      // The grain runs along the longest side: a post scaled (0.2, 3, 0.2) gives 1, the y axis.
      // Ties go to the earlier axis, so a cube gets 0.
      GlShader::Set(p.litAt.grainAxis, s.x >= s.y && s.x >= s.z ? 0 : s.y >= s.z ? 1 : 2);
    }
    if (static_cast<int>(texture) != boundTexture) {
      BindMaterialTexture(texture);
      boundTexture = static_cast<int>(texture);
    }
    const GlMesh* mesh = meshes_[static_cast<size_t>(item.mesh)].get();
    if (mesh != boundMesh) {
      mesh->Bind();
      boundMesh = mesh;
    }
    mesh->Draw();
    ++stats_.meshes;
  }
  // The other passes do not set the front face, and a mirrored item may have been the last one
  // drawn.
  glFrontFace(GL_CW);
  glDepthMask(GL_TRUE);
}

// Fills what the solid meshes left open. Depth is tested but not written, so whatever is drawn
// later is not hidden by the sky.
void GlRenderBackend::DrawSky() {
  const Programs& p = *programs_;
  glEnable(GL_DEPTH_TEST);
  // The depth buffer was cleared to 1, so a sky at exactly that depth needs "less or equal" to
  // pass.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  p.sky.Use();
  GlShader::Set(p.skyAt.inverseViewProjection, p.inverseViewProjection);
  SetAtmosphere(p.skyAtmosphere, p.atmosphere);
  // The three vertices have no attributes, so the vertex shader has to place them by their index;
  // a bound array with attributes would serve no purpose here.
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

// Draws bands in two passes over the highlighted items. The first marks their shapes in the
// stencil without touching colour; the second draws them widened, and the mark leaves just the
// rim. All items are marked before any band is drawn, so the parts of one object get a common edge
// with no lines between them.
void GlRenderBackend::DrawOutlines() {
  const bool any = std::any_of(items_.begin(), items_.end(), [](const DrawItem& i) { return i.outlined && i.inView; });
  if (!any) return;
  const Programs& p = *programs_;
  p.outline.Use();
  GlShader::Set(p.outlineAt.viewProjection, viewProjection_);
  GlShader::Set(p.outlineAt.viewport, glm::vec2(drawable_));
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0xff);
  // First the objects themselves into the stencil, whole, then the pushed-out hulls wherever they are not.
  for (int pass = 0; pass < 2; ++pass) {
    const bool band = pass == 1;
    glColorMask(band, band, band, band);
    glDepthMask(GL_FALSE);
    if (band) {
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LEQUAL);
      glStencilFunc(GL_NOTEQUAL, 1, 0xff);
      glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    } else {
      // Depth is ignored while marking, so the parts hidden behind something nearer are marked too
      // and the band stays off them.
      glDisable(GL_DEPTH_TEST);
      glStencilFunc(GL_ALWAYS, 1, 0xff);
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    }
    for (const DrawItem& item : items_) {
      if (!item.outlined || !item.inView) continue;
      GlShader::Set(p.outlineAt.model, item.model);
      GlShader::Set(p.outlineAt.normalMatrix, item.normalMatrix);
      // A width of 0 keeps the marked shape at the mesh's own size; the second pass pushes it out.
      GlShader::Set(p.outlineAt.width, band ? item.outlineWidth : 0.0f);
      const Color c = item.outlineColor;
      GlShader::Set(p.outlineAt.color, glm::vec4(c.r, c.g, c.b, 1.0f));
      const GlMesh& mesh = *meshes_[static_cast<size_t>(item.mesh)];
      mesh.Bind();
      mesh.Draw();
      // Counted in the second pass alone, or each item would count twice.
      if (band) ++stats_.outlined;
    }
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glDisable(GL_STENCIL_TEST);
}

// Builds a strip turned to the camera for each line, with a glow at either end, and draws them in
// one upload. The light is added up, so the order of the lines does not matter.
void GlRenderBackend::DrawBeams(Scene& scene) {
  vertices_.clear();
  int quads = 0;
  const float now = static_cast<float>(Time::Now());
  // Eleven floats a vertex, as beamStream_ was set up. The last one tells the shader which shape
  // it has: 0 for a strip, 1 for a round flare.
  const auto push = [&](glm::vec3 p, glm::vec2 uv, Color c, float dash, float kind) {
    vertices_.insert(vertices_.end(), {p.x, p.y, p.z, uv.x, uv.y, c.r, c.g, c.b, c.a, dash, kind});
  };
  const auto flare = [&](glm::vec3 at, float half, Color c) {
    const glm::vec3 r = cameraRight_ * half, u = cameraUp_ * half;
    // Lifted toward the eye so the surface it sits on does not cut it in half.
    at += glm::normalize(cameraPosition_ - at) * half;
    push(at - r - u, {-1, -1}, c, 0.0f, 1.0f);
    push(at + r - u, {1, -1}, c, 0.0f, 1.0f);
    push(at + r + u, {1, 1}, c, 0.0f, 1.0f);
    push(at - r + u, {-1, 1}, c, 0.0f, 1.0f);
    ++quads;
  };
  for (const LineRenderer* line : scene.FindObjectsOfType<LineRenderer>()) {
    // A line needs up to three quads, a strip and two flares. One that might not fit is left out,
    // so the single upload below never exceeds the stream.
    if (!line->IsVisible() || quads + 3 > GlQuadStream::kMaxQuads) continue;
    const glm::vec3 a = line->GetPosition(0), b = line->GetPosition(1);
    const float length = glm::distance(a, b);
    // A line of no length has no direction, and dividing by its length would give NaN.
    if (length < 1e-5f) continue;
    const glm::vec3 along = (b - a) / length;
    const Color color = line->GetColor();
    const float dash = line->GetDashLength();
    const float scroll = now * line->GetDashSpeed();  // the pattern moves from point 0 toward point 1
    const auto side = [&](glm::vec3 at, float width) {
      // The cross product is at right angles to both the beam and the line of sight, so the strip
      // turns its face to the eye. Looking straight along the beam makes it 0, and the camera's
      // right side stands in.
      glm::vec3 s = glm::cross(along, cameraPosition_ - at);
      const float l = glm::length(s);
      s = l > 1e-6f ? s / l : cameraRight_;
      // Half the glow goes to each side: a beam 0.1 m wide reaches 0.125 m either way, a strip
      // 0.25 m across.
      return s * (width * kBeamGlow * 0.5f);
    };
    const glm::vec3 sa = side(a, line->GetStartWidth()), sb = side(b, line->GetEndWidth());
    // The second uv runs in metres, which keeps dashes the same size on a line of any length. With
    // a length of 5 and a scroll of 2 it goes from -2 to 3.
    push(a - sa, {-1, -scroll}, color, dash, 0.0f);
    push(a + sa, {1, -scroll}, color, dash, 0.0f);
    push(b + sb, {1, length - scroll}, color, dash, 0.0f);
    push(b - sb, {-1, length - scroll}, color, dash, 0.0f);
    ++quads;
    const float widest = std::max(line->GetStartWidth(), line->GetEndWidth());
    if (widest > 0.0f) {
      // The size passed is half the square's side, so the glow at the far end is six beam widths
      // across and the one at the start two.
      flare(b, widest * 3.0f, color);
      flare(a, widest, color);
    }
    ++stats_.beams;
  }
  if (quads == 0) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Adds the source as it is; alpha plays no part in this blend, so any fading must already be in
  // the shader's colour.
  glBlendFunc(GL_ONE, GL_ONE);
  programs_->beam.Use();
  GlShader::Set(programs_->beamAt, viewProjection_);
  beamStream_->Upload(vertices_.data(), quads);
  beamStream_->Draw(0, quads);
  glDepthMask(GL_TRUE);
}

// Turns the live particles into squares facing the camera, in one array with the blended systems
// in front of the additive ones. The array is then sent in batches that fit the stream.
void GlRenderBackend::DrawParticles(Scene& scene) {
  vertices_.clear();
  // Blended systems first, then the additive ones, which only brighten whatever lies behind them.
  int blendedQuads = 0;
  for (const bool additive : {false, true}) {
    for (const ParticleSystem* system : scene.FindObjectsOfType<ParticleSystem>()) {
      // Systems that belong to a canvas are drawn by DrawCanvases, and would show up twice without
      // this test.
      if (!system->IsActiveAndEnabled() || system->GetAdditive() != additive ||
          CanvasBatcher::DrawsParticles(*system)) {
        continue;
      }
      for (const Particle& particle : system->GetParticles()) {
        // A lifetime of 0 counts as fully aged. That avoids the division, and the fade below then
        // takes the particle out.
        const float life = particle.lifetime > 0.0f ? std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f) : 1.0f;
        Color c = system->ColorOf(particle);
        // In quickly, out slowly; and thinning out right in front of the eye instead of filling the screen.
        const float nearFade =
            std::clamp(glm::distance(particle.position, cameraPosition_) / kParticleNearFade, 0.0f, 1.0f);
        // Three fades multiplied. At an age of 0.04 s the first is 0.5; at half its life the
        // second is 1 - 0.25 = 0.75; at 0.6 m from the eye the third is 0.5.
        c.a *= std::min(particle.age / kParticleFadeIn, 1.0f) * (1.0f - life * life) * nearFade;
        const float size = system->SizeOf(particle);
        // Too faint or too small to see, so it is not worth a quad.
        if (c.a <= 0.002f || size <= 0.0f) continue;
        const float half = size * 0.5f;
        const glm::vec3 r = cameraRight_ * half, u = cameraUp_ * half, p = particle.position;
        PushVertex(vertices_, p - r - u, {-1, -1}, c);
        PushVertex(vertices_, p + r - u, {1, -1}, c);
        PushVertex(vertices_, p + r + u, {1, 1}, c);
        PushVertex(vertices_, p - r + u, {-1, 1}, c);
      }
    }
    // Marks where blending changes. A quad is 4 vertices of 9 floats, so 360 floats at this point
    // mean 10 blended quads.
    if (!additive) blendedQuads = static_cast<int>(vertices_.size()) / (particleStream_->GetFloatsPerVertex() * 4);
  }
  const int floatsPerQuad = particleStream_->GetFloatsPerVertex() * 4;
  const int total = static_cast<int>(vertices_.size()) / floatsPerQuad;
  stats_.particles = total;
  if (total == 0) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  programs_->particle.Use();
  GlShader::Set(programs_->particleAt, viewProjection_);
  for (int first = 0; first < total;) {
    // A batch never straddles the change of blending.
    const int end = std::min(first + GlQuadStream::kMaxQuads, first < blendedQuads ? blendedQuads : total);
    // Both modes scale the particle by its alpha, so the fades work on additive ones as well.
    glBlendFunc(GL_SRC_ALPHA, first < blendedQuads ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
    particleStream_->Upload(vertices_.data() + static_cast<size_t>(first) * floatsPerQuad, end - first);
    particleStream_->Draw(0, end - first);
    first = end;
  }
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_TRUE);
}

void GlRenderBackend::DrawCanvases(Scene& scene) {
  // The list is a member and is emptied rather than remade, so its memory is used again from frame
  // to frame.
  canvasList_.quads.clear();
  canvasBatcher_->Build(scene, glm::vec2(drawable_), canvasList_);
  DrawList(canvasList_);
}

void GlRenderBackend::DrawGui(const GuiDrawList& list) { DrawList(list); }

// Draws flat quads in list order, later ones over earlier ones, with no depth test. Consecutive
// quads with the same texture become one draw call.
void GlRenderBackend::DrawList(const GuiDrawList& list) {
  const int total = static_cast<int>(list.quads.size());
  if (total == 0) return;
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_BLEND);
  // Alpha is blended on its own terms so that an opaque target stays opaque: 0.5 over 1 gives 0.5
  // + 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  programs_->gui.Use();
  GlShader::Set(programs_->guiAt, glm::vec2(drawable_));
  for (int first = 0; first < total; first += GlQuadStream::kMaxQuads) {
    const int count = std::min(GlQuadStream::kMaxQuads, total - first);
    vertices_.clear();
    guiBatches_.clear();
    for (int i = 0; i < count; ++i) {
      const GuiDrawList::Quad& q = list.quads[static_cast<size_t>(first + i)];
      Texture* texture = q.texture.Get();
      // A quad without a texture, or whose texture is gone, samples white and so shows its plain
      // tint.
      const uint32_t handle = texture != nullptr ? textures_->Get(*texture) : whiteTexture_;
      // Only neighbours are merged, because regrouping would change what covers what: textures A,
      // A, B, A make three batches. The index i counts from the start of this upload, as Draw
      // expects.
      if (guiBatches_.empty() || guiBatches_.back().texture != handle) guiBatches_.push_back({handle, i, 0});
      ++guiBatches_.back().quadCount;
      const glm::vec2 lo = q.rect.GetMin(), hi = q.rect.GetMax();
      const glm::vec2 uvLo(q.uv.x, q.uv.y), uvHi(q.uv.x + q.uv.width, q.uv.y + q.uv.height);
      const std::array<glm::vec2, 4> corners =
          q.corners ? *q.corners : std::array<glm::vec2, 4>{lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
      // The uvs go round in the same order as the corners above. If one order changes without the
      // other, the image twists.
      const glm::vec2 uvs[4] = {uvLo, {uvHi.x, uvLo.y}, uvHi, {uvLo.x, uvHi.y}};
      for (int k = 0; k < 4; ++k) {
        // The 1 lets the 3 x 3 matrix move the point as well as turn and scale it.
        const glm::vec3 at = q.matrix * glm::vec3(corners[k], 1.0f);
        vertices_.insert(vertices_.end(), {at.x, at.y, uvs[k].x, uvs[k].y, q.tint.r, q.tint.g, q.tint.b, q.tint.a});
      }
    }
    guiStream_->Upload(vertices_.data(), count);
    glActiveTexture(GL_TEXTURE0 + kAlbedoUnit);
    for (const GuiBatch& batch : guiBatches_) {
      glBindTexture(GL_TEXTURE_2D, batch.texture);
      guiStream_->Draw(batch.firstQuad, batch.quadCount);
    }
  }
  // Added, not assigned, because canvases and the overlay both come through here in a frame;
  // BeginFrame resets the count.
  stats_.guiQuads += total;
  glDepthMask(GL_TRUE);
}

// Blocks until the GPU has carried out everything issued so far.
void GlRenderBackend::Finish() const { glFinish(); }

void GlRenderBackend::EndFrame() {
  // The copy is made before the swap, because the back buffer's contents are not defined after it.
  if (keepPixels_) {
    const size_t row = static_cast<size_t>(drawable_.x) * 4u;
    const size_t bytes = row * static_cast<size_t>(drawable_.y);
    readBuffer_.resize(bytes);
    pixels_.resize(bytes);
    // Rows are packed without padding, which the row arithmetic here counts on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, drawable_.x, drawable_.y, GL_RGBA, GL_UNSIGNED_BYTE, readBuffer_.data());
    // GL's rows start at the bottom.
    for (int y = 0; y < drawable_.y; ++y) {
      // Turns the picture over: in an image 4 rows high, row 0 is taken from row 3.
      std::memcpy(&pixels_[static_cast<size_t>(y) * row], &readBuffer_[static_cast<size_t>(drawable_.y - 1 - y) * row],
                  row);
    }
    // Blending can leave other alphas in the window's buffer, which would make a saved picture
    // partly see-through.
    for (size_t i = 3; i < bytes; i += 4) pixels_[i] = 255;
    pixelsSize_ = drawable_;
  }
  window_.Swap();
}

const std::vector<uint8_t>& GlRenderBackend::ReadPixels() const {
  // The size stays 0 until EndFrame has kept a frame, so it doubles as the sign that there are
  // pixels.
  if (pixelsSize_.x == 0) throw std::logic_error("no frame was kept: call SetKeepPixels(true) before drawing it");
  return pixels_;
}

void GlRenderBackend::SaveScreenshot(const std::filesystem::path& path) const {
  // ReadPixels runs before Write is entered, so if no frame was kept it throws and no file is
  // touched.
  PngWriter::Write(path, pixelsSize_.x, pixelsSize_.y, ReadPixels());
}

}  // namespace sw
