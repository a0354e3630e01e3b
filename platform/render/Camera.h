#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/math/Color.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/Ray.h"
#include "platform/scene/Behaviour.h"

namespace sw {

class Scene;

// A view of the scene from its object's transform, looking along its +z. Screen points are pixels with the origin at
// the bottom left of the world's Screen; viewport points run from 0 to 1 across it. In both, z is the
// distance in front of the camera, in metres.
//
// The setters throw std::invalid_argument, and change nothing, on a value out of range.
class Camera : public Behaviour {
  SW_TYPE(Camera, Behaviour)

  static constexpr const char* kMainCameraTag = "MainCamera";
  static constexpr int kDepthTextureDepth = 1;
  static constexpr int kDepthTextureDepthNormals = 2;

  static void Describe(TypeBuilder<Camera>& t);

  // The first enabled camera on an active object tagged "MainCamera", in object creation order, or null. Without a
  // scene, the running world's; null when no world runs.
  static Camera* GetMain();
  static Camera* GetMain(const Scene& scene);

  float GetFieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);  // more than 0, less than 180
  float GetNearClip() const { return nearClip_; }
  void SetNearClip(float metres);  // more than 0, less than the far clip
  float GetFarClip() const { return farClip_; }
  void SetFarClip(float metres);  // more than the near clip
  Color GetClearColor() const { return clearColor_; }
  void SetClearColor(Color color) { clearColor_ = color; }
  const Atmosphere& GetAtmosphere() const { return atmosphere_; }
  void SetAtmosphere(const Atmosphere& atmosphere) { atmosphere_ = atmosphere; }
  // Bit flags, kDepthTextureDepth and kDepthTextureDepthNormals; other bits are kept as given.
  int GetDepthTextureMode() const { return depthTextureMode_; }
  void SetDepthTextureMode(int flags);  // 0 or more

  // Width over height: the screen's, unless set.
  float GetAspect() const;
  void SetAspect(float widthOverHeight);  // more than 0
  void ResetAspect();                     // back to the screen's
  bool HasAspectSet() const { return aspect_ > 0.0f; }

  glm::mat4 GetViewMatrix() const;        // world to view, left-handed, scale ignored
  glm::mat4 GetProjectionMatrix() const;  // view to clip, left-handed, depth -1 to 1

  glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
  glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
  glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  // From the camera's position through the point; (0.5, 0.5) is the centre of the view, along the camera's forward.
  Ray ViewportPointToRay(glm::vec2 viewport) const;
  Ray ScreenPointToRay(glm::vec3 screen) const;

 private:
  // The camera-space direction, z = 1, through a viewport point.
  glm::vec3 ViewDirection(glm::vec2 viewport) const;

  float fieldOfView_ = 60.0f;  // degrees, vertical
  float nearClip_ = 0.1f;      // m
  float farClip_ = 500.0f;     // m
  Color clearColor_{0.2f, 0.25f, 0.3f, 1.0f};
  Atmosphere atmosphere_;
  int depthTextureMode_ = 0;  // flags
  float aspect_ = 0.0f;       // width / height; 0 follows the screen
};

}  // namespace sw
