/*
 * Describes and validates a camera's lens settings, finds the main camera, and converts points
 * between world, viewport and screen. World points go through the view and projection matrices;
 * the way back uses the view direction and the transform, without inverting a matrix. Both ways
 * share the field of view and aspect, so they must stay in step. Pixel conversions, and the aspect
 * when none is set, read the running world's screen.
 */
#include "platform/render/Camera.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "platform/reflect/ReadContext.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/screen/Screen.h"
#include "platform/service/WorldServices.h"

namespace sw {

SW_DEFINE_TYPE(Camera, "Camera")

namespace {

// Both ends are excluded: at 0 the view has no height, and towards 180 the tangent of the half
// angle grows without bound.
bool ValidFieldOfView(float degrees) { return std::isfinite(degrees) && degrees > 0.0f && degrees < 180.0f; }
// The projection divides by the distance between the planes, so equal clips are refused as well.
bool ValidClips(float nearClip, float farClip) {
  return std::isfinite(nearClip) && std::isfinite(farClip) && nearClip > 0.0f && farClip > nearClip;
}

// The running world's screen, in pixels.
glm::vec2 ScreenSize(const char* call) { return WorldServices::Get(call).screen->GetSize(); }

}  // namespace

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView_);
  t.Field("nearClip", &Camera::nearClip_);
  t.Field("farClip", &Camera::farClip_);
  t.Field("clearColor", &Camera::clearColor_);
  t.Field("atmosphere", &Camera::atmosphere_);
  t.Field("depthTextureMode", &Camera::depthTextureMode_);
  t.Field("aspect", &Camera::aspect_);
  // Stops at the first bad field, with its name on the error path. The near clip is tested before
  // the far clip, whose message quotes it.
  t.Check(+[](const Camera& camera, ReadContext& ctx) {
    if (!ValidFieldOfView(camera.fieldOfView_)) {
      ReadContext::Scope at(ctx, "fieldOfView");
      ctx.Fail("a field of view of more than 0 and less than 180 degrees");
    }
    if (camera.nearClip_ <= 0.0f) {
      ReadContext::Scope at(ctx, "nearClip");
      ctx.Fail("a near clip of more than 0");
    }
    if (camera.farClip_ <= camera.nearClip_) {
      ReadContext::Scope at(ctx, "farClip");
      ctx.Fail("a far clip of more than the near clip (" + std::to_string(camera.nearClip_) + ")");
    }
    if (camera.depthTextureMode_ < 0) {
      ReadContext::Scope at(ctx, "depthTextureMode");
      ctx.Fail("depth-texture flags of 0 or more");
    }
    if (camera.aspect_ < 0.0f) {
      ReadContext::Scope at(ctx, "aspect");
      ctx.Fail("an aspect of more than 0, or 0 to follow the screen");
    }
  });
}

Camera* Camera::GetMain() {
  const WorldServices* world = WorldServices::Find();
  return world != nullptr ? GetMain(*world->scene) : nullptr;
}

Camera* Camera::GetMain(const Scene& scene) {
  // Made once, so that repeated lookups do not build the string again.
  static const std::string tag = kMainCameraTag;
  Camera* found = nullptr;
  scene.FindWithTag(tag, [&found](const GameObject& object) {
    // The enabled flag, not the enabled state: a camera in a tree still being created counts,
    // so its siblings can find it from their own creation step.
    found = object.FindComponent<Camera>([](const Camera& camera) { return camera.IsEnabled(); });
    // True ends the search. Going on after a match would let a later tagged object overwrite it,
    // possibly with null; a tagged object without an enabled camera is passed over.
    return found != nullptr;
  });
  return found;
}

void Camera::SetFieldOfView(float degrees) {
  if (!ValidFieldOfView(degrees)) {
    throw std::invalid_argument("camera field of view must be more than 0 and less than 180 degrees, got " +
                                std::to_string(degrees) + " on \"" + GetName() + "\"");
  }
  fieldOfView_ = degrees;
}

// Checked against the current far clip, so the order matters when both planes move. From 0.1 and
// 500 to 600 and 1000, set the far clip first, or 600 is refused here.
void Camera::SetNearClip(float metres) {
  if (!ValidClips(metres, farClip_)) {
    throw std::invalid_argument("camera near clip must be more than 0 and less than the far clip (" +
                                std::to_string(farClip_) + "), got " + std::to_string(metres) + " on \"" + GetName() +
                                "\"");
  }
  nearClip_ = metres;
}

// The mirror case: from 0.1 and 500 down to 0.01 and 0.05, set the near clip first, since 0.05 is
// below the old one.
void Camera::SetFarClip(float metres) {
  if (!ValidClips(nearClip_, metres)) {
    throw std::invalid_argument("camera far clip must be more than the near clip (" + std::to_string(nearClip_) +
                                "), got " + std::to_string(metres) + " on \"" + GetName() + "\"");
  }
  farClip_ = metres;
}

void Camera::SetDepthTextureMode(int flags) {
  if (flags < 0) {
    throw std::invalid_argument("camera depth-texture flags must be 0 or more, got " + std::to_string(flags) +
                                " on \"" + GetName() + "\"");
  }
  depthTextureMode_ = flags;
}

// Nothing is cached: without a set aspect each call divides the screen's current size, so 1920 by
// 1080 gives about 1.78.
float Camera::GetAspect() const {
  if (aspect_ > 0.0f) return aspect_;
  const glm::vec2 screen = ScreenSize("Camera::GetAspect");
  return screen.x / screen.y;
}

void Camera::SetAspect(float widthOverHeight) {
  if (!std::isfinite(widthOverHeight) || widthOverHeight <= 0.0f) {
    throw std::invalid_argument("camera aspect must be more than 0, got " + std::to_string(widthOverHeight) + " on \"" +
                                GetName() + "\"");
  }
  aspect_ = widthOverHeight;
}

// Zero is the mark for following the screen. SetAspect refuses it, so this is the way back in
// code.
void Camera::ResetAspect() { aspect_ = 0.0f; }

glm::mat4 Camera::GetViewMatrix() const {
  const Transform& t = GetTransform();
  const glm::vec3 eye = t.GetPosition();
  // Only the position and two directions of the transform go in. Left-handed, so points in front
  // of the camera get a positive view z.
  return glm::lookAtLH(eye, eye + t.GetForward(), t.GetUp());
}

// The angle is the vertical one; a wider aspect shows more at the sides and leaves the height as
// it is.
glm::mat4 Camera::GetProjectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), GetAspect(), nearClip_, farClip_);
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
  const glm::vec2 size = ScreenSize("Camera::ScreenToViewportPoint");
  return {screen.x / size.x, screen.y / size.y, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const {
  const glm::vec2 size = ScreenSize("Camera::ViewportToScreenPoint");
  return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
  const glm::vec4 view = GetViewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = GetProjectionMatrix() * view;
  // A point in the camera's plane has no projection; it lands at the centre rather than at infinity.
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  // Clip coordinates from -1 to 1 become 0 to 1, so 0.5 becomes 0.75. The z is the view-space
  // distance, not the projected depth, which is what ViewportToWorldPoint needs to return to the
  // same point. Behind the camera z is negative and x and y come out mirrored, so check z before
  // using them.
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
  const Transform& t = GetTransform();
  // The direction has z = 1, so multiplying by the distance lands on the plane that far ahead, not
  // that far along the ray. With 60 degrees, aspect 16:9 and viewport (1, 0.5) at z = 10, the
  // offset is about (10.26, 0, 10) before rotation.
  return t.GetPosition() + t.GetRotation() * (ViewDirection({viewport.x, viewport.y}) * viewport.z);
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
  const Transform& t = GetTransform();
  // ViewDirection gets longer towards the edges of the view, hence the normalising.
  return {t.GetPosition(), glm::normalize(t.GetRotation() * ViewDirection(viewport))};
}

// The z of the screen point has no effect on the ray.
Ray Camera::ScreenPointToRay(glm::vec3 screen) const {
  const glm::vec3 viewport = ScreenToViewportPoint(screen);
  return ViewportPointToRay({viewport.x, viewport.y});
}

glm::vec3 Camera::ViewDirection(glm::vec2 viewport) const {
  // Half the height of the view at distance 1: about 0.577 for 60 degrees. The aspect scales it to
  // half the width.
  const float halfHeight = std::tan(glm::radians(fieldOfView_) * 0.5f);
  return {(viewport.x * 2.0f - 1.0f) * halfHeight * GetAspect(), (viewport.y * 2.0f - 1.0f) * halfHeight, 1.0f};
}

}  // namespace sw
