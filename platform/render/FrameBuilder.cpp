/*
 * Turns a scene into the flat lists and vertex arrays of one Frame. Build empties the kept frame,
 * picks the main camera and runs the Read and Collect steps, which hand results on through the
 * members, so their order matters: ReadView supplies the matrices and eye position for the later
 * steps, and ReadLight sets the texture switch that CollectMeshes obeys. Meshes are culled and
 * sorted by depth, while beams and particles become quads turned toward the camera.
 */
#include "platform/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "platform/fx/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"

namespace sw {

namespace {

constexpr float kShadowDistance = 22.0f;     // m of the view that gets shadows
constexpr float kCasterReach = 60.0f;        // m behind the shadowed sphere toward the light that still casts into it
constexpr float kReferenceHeight = 1920.0f;  // px: outline widths are given for this screen height
constexpr float kBeamGlow = 2.5f;            // a beam's glow spans this many times its width
constexpr float kParticleFadeIn = 0.08f;     // s
constexpr float kParticleNearFade = 1.2f;    // m from the eye where particles start to thin out
constexpr float kContact = 0.6f;             // how much of the sky the foot of an upright object loses

// A 2.2 power takes display values to linear light: 0.5 becomes about 0.218. Negative input is
// raised to 0 first, as pow of a negative base with a fractional exponent is NaN.
float ToLinear(float c) { return std::pow(std::max(c, 0.0f), 2.2f); }
glm::vec3 ToLinear(glm::vec3 c) { return {ToLinear(c.x), ToLinear(c.y), ToLinear(c.z)}; }
glm::vec3 Rgb(Color c) { return {c.r, c.g, c.b}; }
// A tint as a multiplier that leaves grey's brightness as it is.
glm::vec3 Hue(Color c) {
  const glm::vec3 rgb = Rgb(c);
  const float luma = glm::dot(rgb, glm::vec3(0.2126f, 0.7152f, 0.0722f));
  // Dividing by the brightness brings it to 1, so a grey of 0.5, 0.5, 0.5 becomes 1, 1, 1 and
  // tints nothing. Near black the division would blow up, so that counts as no tint.
  return luma > 1e-4f ? rgb / luma : glm::vec3(1.0f);
}

// The textures that CollectMeshes replaces with None when the camera's quality settings turn
// textures off.
bool LaidInWorld(MaterialTexture t) {
  return t == MaterialTexture::Rock || t == MaterialTexture::Grass || t == MaterialTexture::Metal;
}

// Half the size of each primitive along its axes, by PrimitiveMesh.
constexpr glm::vec3 kHalfExtents[] = {{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 1.0f, 0.5f},
                                      {0.5f, 1.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.5f, 0.0f}};

// The view frustum's planes, pointing inward.
struct Frustum {
  explicit Frustum(const glm::mat4& viewProjection) {
    // A point is in view when x, y and z lie between -w and w in clip space, and each limit is a
    // sum or difference of matrix rows: x >= -w is dot(r3 + r0, p) >= 0. The near plane r3 + r2
    // relies on a clip depth from -1 to 1, as perspectiveLH_NO gives in ReadView.
    const glm::vec4 r0 = glm::row(viewProjection, 0), r1 = glm::row(viewProjection, 1),
                    r2 = glm::row(viewProjection, 2), r3 = glm::row(viewProjection, 3);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
    // Unit normals make the dot product in Touches a distance in metres that can be compared with
    // a radius.
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
  }
  bool Touches(glm::vec3 centre, float radius) const {
    for (const glm::vec4& p : planes) {
      // Rejects only a sphere wholly behind one plane. One near a corner of the frustum may pass
      // while out of view, which costs a draw but loses nothing visible.
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    }
    return true;
  }
  glm::vec4 planes[6];
};

// World to the light's clip space for a sphere of `radius` about `centre`, the light travelling along
// `lightForward`; the centre snaps to whole texels so that shadow edges hold still while the camera moves.
glm::mat4 FitShadow(glm::vec3 lightForward, glm::vec3 centre, float radius, int texels, float& texelWorldSize) {
  const glm::vec3 forward = glm::normalize(lightForward);
  // The up vector must not be parallel to the view direction, so z replaces y for a light close to
  // vertical.
  const glm::vec3 up = std::abs(forward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // Placed at the world origin rather than the camera, so the texel grid below stays fixed while
  // the camera moves.
  const glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), forward, up);
  const float texel = 2.0f * radius / static_cast<float>(texels);
  glm::vec3 c = glm::vec3(view * glm::vec4(centre, 1.0f));
  // With a radius of 16 m and 1024 texels a texel is 0.03125 m, and a centre at x = 5.02 moves to
  // 5.0. Depth is not snapped, as it does not choose the texel.
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  texelWorldSize = texel;
  // The light looks along +z, so pulling the near plane back by kCasterReach takes in casters
  // between the light and the sphere. Nothing beyond the sphere can shade it, so the far plane
  // ends there.
  const glm::mat4 projection = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                               c.z - radius - kCasterReach, c.z + radius);
  return projection * view;
}

void PushParticleVertex(std::vector<float>& out, glm::vec3 p, glm::vec2 uv, Color c) {
  out.insert(out.end(), {p.x, p.y, p.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
}

}  // namespace

// The size divides in FitShadow, so it must be more than 0, and it must equal the real map's size
// for the snapping to match its texels.
FrameBuilder::FrameBuilder(int shadowMapSize, ParticleFilter drawnElsewhere)
    : shadowMapSize_(shadowMapSize), drawnElsewhere_(drawnElsewhere) {}

const Frame& FrameBuilder::Build(const Scene& scene, glm::ivec2 drawable) {
  Frame& f = frame_;
  now_ = scene.GetClock().Now();
  // At least 1 by 1, since the height divides in the aspect ratio.
  f.drawable = glm::max(drawable, glm::ivec2(1));
  f.opaque.clear();
  f.transparent.clear();
  f.shadowCasters.clear();
  f.outlines.clear();
  f.culled = 0;
  f.beamVertices.clear();
  f.beamQuads = f.beams = 0;
  f.particleVertices.clear();
  f.blendedParticleQuads = f.particleQuads = 0;

  // The main camera as Camera::GetMain finds it, without the lists that lookup makes.
  scene.FindObjectsOfType(cameras_);
  const Camera* camera = nullptr;
  for (const Camera* c : cameras_) {
    if (c->IsEnabled() && c->GetGameObject().CompareTag(Camera::kMainCameraTag)) {
      camera = c;
      break;
    }
  }
  f.hasCamera = camera != nullptr;
  // The lists and counts are empty by now, but the view, light and air still hold an earlier
  // frame's values, so hasCamera has to be tested first. The reference is to frame_, which the
  // next Build overwrites.
  if (!f.hasCamera) return f;
  scene.FindObjectsOfType(lights_);
  scene.FindObjectsOfType(renderers_);
  scene.FindObjectsOfType(lines_);
  scene.FindObjectsOfType(particleSystems_);
  ReadView(*camera);
  ReadLight(*camera);
  CollectMeshes();
  CollectBeams();
  CollectParticles();
  return f;
}

void FrameBuilder::ReadView(const Camera& camera) {
  Frame& f = frame_;
  const float aspect =
      camera.HasAspectSet() ? camera.GetAspect() : static_cast<float>(f.drawable.x) / static_cast<float>(f.drawable.y);
  const glm::mat4 projection =
      glm::perspectiveLH_NO(glm::radians(camera.GetFieldOfView()), aspect, camera.GetNearClip(), camera.GetFarClip());
  f.view = camera.GetViewMatrix();
  f.viewProjection = projection * f.view;
  f.inverseViewProjection = glm::inverse(f.viewProjection);
  const Transform& eye = camera.GetTransform();
  f.cameraPosition = eye.GetPosition();
  f.cameraRight = eye.GetRight();
  f.cameraUp = eye.GetUp();
}

void FrameBuilder::ReadLight(const Camera& camera) {
  Frame& f = frame_;
  const Light* sun = nullptr;
  for (const Light* light : lights_) {
    if (light->IsActiveAndEnabled() && light->GetLightType() == LightType::Directional) {
      sun = light;
      break;
    }
  }
  f.hasLight = sun != nullptr;
  const RenderQuality& quality = camera.GetAtmosphere().quality;
  f.shadows = f.hasLight && sun->GetShadows() && quality.shadows;
  f.lightForward = f.hasLight ? glm::normalize(sun->GetTransform().GetForward()) : glm::vec3(0, -1, 0);
  // Intensity multiplies after the conversion, so doubling it doubles the light; applied before,
  // the power would make that about 4.6 times.
  f.lightColor = f.hasLight ? ToLinear(Rgb(sun->GetColor())) * sun->GetIntensity() : glm::vec3(0.0f);
  // Without shadows the light matrix and texel size keep their old values and mean nothing.
  if (f.shadows) {
    // The sphere around the first kShadowDistance metres of the view.
    const float aspect = camera.HasAspectSet() ? camera.GetAspect()
                                               : static_cast<float>(f.drawable.x) / static_cast<float>(f.drawable.y);
    const float tanV = std::tan(glm::radians(camera.GetFieldOfView()) * 0.5f), tanH = tanV * aspect;
    const float half = kShadowDistance * 0.5f;
    // The centre is 11 m ahead of the eye, and the farthest points are the corners at 22 m: 11 m
    // along, 22 * tanV and 22 * tanH across. A 60 degree view with aspect 1 gives sqrt(121 + 484 *
    // 0.667), about 21 m. Turning or moving the camera does not change it, so the texel size holds
    // too.
    const float radius = std::sqrt(half * half + kShadowDistance * kShadowDistance * (tanV * tanV + tanH * tanH));
    f.lightViewProjection = FitShadow(f.lightForward, f.cameraPosition + camera.GetTransform().GetForward() * half,
                                      radius, shadowMapSize_, f.shadowTexelWorldSize);
  }

  // A warm horizon under the camera's sky colour; below it a haze darkening into the chasm.
  Frame::Air& a = f.air;
  const Atmosphere& air = camera.GetAtmosphere();
  const glm::vec3 clear = Rgb(camera.GetClearColor());
  a.zenith = ToLinear(clear);
  // Mixed as display values and converted afterwards; an amount of 0 leaves the zenith colour.
  a.horizon = ToLinear(glm::mix(clear, Rgb(air.horizonTint), air.horizonTintAmount));
  a.haze = ToLinear(Rgb(air.haze));
  a.below = ToLinear(Rgb(air.below));
  a.chasmColor = ToLinear(Rgb(air.chasm));
  a.sunDirection = -f.lightForward;
  a.sunColor = f.lightColor;
  a.fogDensity = air.fogDensity;
  a.chasmDensity = air.chasmDepth;
  a.clouds = ToLinear(Rgb(air.clouds));
  a.cloudAmount = air.cloudAmount;
  a.ridges = ToLinear(Rgb(air.ridges));
  a.ridgeHeight = air.ridgeHeight;
  a.rim = quality.rim ? air.rimStrength : 0.0f;
  a.contact = quality.contact ? kContact : 0.0f;
  a.softShadows = quality.softShadows;
  a.skyDetail = quality.sky;
  a.grade = quality.grade;
  a.exposure = air.exposure;
  a.contrast = air.contrast;
  a.saturation = air.saturation;
  a.shadowTint = Hue(air.shadowTint);
  a.lightTint = Hue(air.lightTint);
  worldTextures_ = quality.textures;
  a.ambientSky = glm::mix(ToLinear(Rgb(air.ambientSky)), a.zenith, 0.5f) * air.ambientSkyStrength;
  a.ambientGround = ToLinear(Rgb(air.ambientGround)) * air.ambientGroundStrength;
  // Without a sun the light colour is zero and only the fill lights the surfaces, so it is raised:
  // a strength of 0.5 acts as 0.9.
  if (!f.hasLight) {
    a.ambientSky *= 1.8f;
    a.ambientGround *= 1.8f;
  }
}

void FrameBuilder::CollectMeshes() {
  Frame& f = frame_;
  entries_.clear();
  const Frustum frustum(f.viewProjection);
  const float outlineScale = static_cast<float>(f.drawable.y) / kReferenceHeight;
  for (const MeshRenderer* renderer : renderers_) {
    if (!renderer->IsVisible()) continue;
    const Transform& transform = renderer->GetTransform();
    const glm::mat4 model = transform.GetLocalToWorldMatrix();
    const glm::mat3 linear(model);
    const float det = glm::determinant(linear);
    // The normal matrix below needs an inverse, which a zero determinant does not have. Uniform
    // scales under about 0.0001 are dropped too, as the determinant is their cube. These renderers
    // do not count as culled.
    if (!std::isfinite(det) || std::abs(det) < 1e-12f) continue;  // flattened to nothing
    Entry& entry = entries_.emplace_back();
    Frame::MeshItem& item = entry.item;
    item.model = model;
    // The inverse transpose keeps normals at right angles to the surface under uneven scale.
    item.normalMatrix = glm::transpose(glm::inverse(linear));
    item.scale = {glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])};
    item.mesh = renderer->GetMesh();
    item.material = renderer->GetMaterial();
    if (!worldTextures_ && LaidInWorld(item.material.texture)) item.material.texture = MaterialTexture::None;
    item.linearColor = ToLinear(Rgb(item.material.color));
    // A negative determinant means the transform reverses the winding of the triangles.
    item.mirrored = det < 0.0f;
    item.viewDepth = (f.view * model[3]).z;
    entry.castShadows = renderer->GetCastShadows();
    // The table follows the order of PrimitiveMesh; a mesh added or moved there needs its row
    // here, or this reads the wrong size or past the end.
    const glm::vec3 half = kHalfExtents[static_cast<size_t>(item.mesh)];
    item.bottom = -half.y * item.scale.y;
    item.height = 2.0f * half.y * item.scale.y;
    // The sum of the scaled half axes is at least the distance to any corner, even with sheared
    // axes. It is generous: a unit cube gets 1.5 m where 0.87 would do.
    const float radius =
        glm::length(linear[0]) * half.x + glm::length(linear[1]) * half.y + glm::length(linear[2]) * half.z;
    entry.inView = frustum.Touches(glm::vec3(model[3]), radius);
    if (!entry.inView) ++f.culled;
    // The nearest highlighted outline on the way up the tree draws around this renderer.
    for (const Transform* t = &transform; t != nullptr; t = t->GetParent()) {
      const Outline* outline = t->GetGameObject().GetComponent<Outline>();
      if (outline != nullptr && outline->IsActiveAndEnabled() && outline->IsHighlighted()) {
        // A highlighted outline of width 0 still ends the search, so it hides one set further up
        // the tree.
        entry.outlined = outline->GetWidth() > 0.0f;
        entry.outlineColor = outline->GetColor();
        entry.outlineWidth = outline->GetWidth() * outlineScale;
        break;
      }
    }
  }
  // Depth is that of the object's origin, not of its nearest point.
  std::sort(entries_.begin(), entries_.end(),
            [](const Entry& a, const Entry& b) { return a.item.viewDepth < b.item.viewDepth; });
  for (const Entry& entry : entries_) {
    const Frame::MeshItem& item = entry.item;
    // Taken before the view test, as a mesh out of view can still throw its shadow into it. An
    // alpha of 0.7 both casts and goes to the transparent list.
    if (entry.castShadows && item.material.color.a >= 0.5f) f.shadowCasters.push_back({item.model, item.mesh});
    if (!entry.inView) continue;
    if (item.material.color.a < 0.999f) {
      f.transparent.push_back(item);
    } else {
      f.opaque.push_back(item);
    }
    if (entry.outlined) {
      f.outlines.push_back({item.model, item.normalMatrix, item.mesh, entry.outlineColor, entry.outlineWidth});
    }
  }
  // Blending needs the farthest first, the opposite of the sort.
  std::reverse(f.transparent.begin(), f.transparent.end());
}

void FrameBuilder::CollectBeams() {
  Frame& f = frame_;
  std::vector<float>& out = f.beamVertices;
  const float now = static_cast<float>(now_);
  const auto push = [&](glm::vec3 p, glm::vec2 uv, Color c, float dash, float kind) {
    out.insert(out.end(), {p.x, p.y, p.z, uv.x, uv.y, c.r, c.g, c.b, c.a, dash, kind});
  };
  const auto flare = [&](glm::vec3 at, float half, Color c) {
    const glm::vec3 r = f.cameraRight * half, u = f.cameraUp * half;
    // Lifted toward the eye so the surface it sits on does not cut it in half.
    at += glm::normalize(f.cameraPosition - at) * half;
    push(at - r - u, {-1, -1}, c, 0.0f, 1.0f);
    push(at + r - u, {1, -1}, c, 0.0f, 1.0f);
    push(at + r + u, {1, 1}, c, 0.0f, 1.0f);
    push(at - r + u, {-1, 1}, c, 0.0f, 1.0f);
    ++f.beamQuads;
  };
  for (const LineRenderer* line : lines_) {
    // A line can add three quads, the beam and two flares, so room for all three is required up
    // front and beamQuads stays within kMaxQuads.
    if (!line->IsVisible() || f.beamQuads + 3 > Frame::kMaxQuads) continue;
    const glm::vec3 a = line->GetPosition(0), b = line->GetPosition(1);
    const float length = glm::distance(a, b);
    // Too short to give a direction: the division below would be by almost zero.
    if (length < 1e-5f) continue;
    const glm::vec3 along = (b - a) / length;
    const Color color = line->GetColor();
    const float dash = line->GetDashLength();
    const float scroll = now * line->GetDashSpeed();  // the pattern moves from point 0 toward point 1
    const auto side = [&](glm::vec3 at, float width) {
      glm::vec3 s = glm::cross(along, f.cameraPosition - at);
      const float l = glm::length(s);
      // The cross product is at right angles to both the line and the view, which turns the strip
      // to face the eye. Seen end on it vanishes, and the camera's right stands in.
      s = l > 1e-6f ? s / l : f.cameraRight;
      return s * (width * kBeamGlow * 0.5f);
    };
    const glm::vec3 sa = side(a, line->GetStartWidth()), sb = side(b, line->GetEndWidth());
    // The second coordinate runs in metres along the line. For 5 m at a dash speed of 2 after 3 s,
    // scroll is 6 and it goes from -6 to -1, so a given value lies farther along as time passes.
    push(a - sa, {-1, -scroll}, color, dash, 0.0f);
    push(a + sa, {1, -scroll}, color, dash, 0.0f);
    push(b + sb, {1, length - scroll}, color, dash, 0.0f);
    push(b - sb, {-1, length - scroll}, color, dash, 0.0f);
    ++f.beamQuads;
    const float widest = std::max(line->GetStartWidth(), line->GetEndWidth());
    if (widest > 0.0f) {
      // For a widest width of 0.1 m the flare at point 1 reaches 0.3 m from its centre and the one
      // at point 0 reaches 0.1 m.
      flare(b, widest * 3.0f, color);
      flare(a, widest, color);
    }
    ++f.beams;
  }
}

void FrameBuilder::CollectParticles() {
  Frame& f = frame_;
  std::vector<float>& out = f.particleVertices;
  // Blended systems first, then the additive ones, which only brighten whatever lies behind them.
  for (const bool additive : {false, true}) {
    for (const ParticleSystem* system : particleSystems_) {
      if (!system->IsActiveAndEnabled() || system->GetAdditive() != additive ||
          (drawnElsewhere_ != nullptr && drawnElsewhere_(*system))) {
        continue;
      }
      for (const Particle& particle : system->GetParticles()) {
        // A lifetime of 0 or less counts as fully lived, which makes the alpha below 0 and drops
        // the particle.
        const float life = particle.lifetime > 0.0f ? std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f) : 1.0f;
        Color c = system->ColorOf(particle);
        // In quickly, out slowly; and thinning out right in front of the eye instead of filling the screen.
        const float nearFade =
            std::clamp(glm::distance(particle.position, f.cameraPosition) / kParticleNearFade, 0.0f, 1.0f);
        // At age 0.04 s the fade-in is 0.5; halfway through its life the fade-out is 1 - 0.25 =
        // 0.75; at 0.6 m from the eye nearFade is 0.5.
        c.a *= std::min(particle.age / kParticleFadeIn, 1.0f) * (1.0f - life * life) * nearFade;
        const float size = system->SizeOf(particle);
        if (c.a <= 0.002f || size <= 0.0f) continue;
        const float half = size * 0.5f;
        const glm::vec3 r = f.cameraRight * half, u = f.cameraUp * half, p = particle.position;
        PushParticleVertex(out, p - r - u, {-1, -1}, c);
        PushParticleVertex(out, p + r - u, {1, -1}, c);
        PushParticleVertex(out, p + r + u, {1, 1}, c);
        PushParticleVertex(out, p - r + u, {-1, 1}, c);
      }
    }
    // Read between the two passes, this count marks where the additive quads begin. Four vertices
    // of 9 floats make 36 floats a quad.
    if (!additive) f.blendedParticleQuads = static_cast<int>(out.size()) / (Frame::kParticleFloatsPerVertex * 4);
  }
  f.particleQuads = static_cast<int>(out.size()) / (Frame::kParticleFloatsPerVertex * 4);
}

}  // namespace sw
