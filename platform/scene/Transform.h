#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace sw {

// Placement of a GameObject and its place in the hierarchy. +x right, +y up, +z forward.
class Transform final : public Component {
  SW_TYPE(Transform, Component)

  glm::vec3 GetLocalPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 p);
  glm::quat GetLocalRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat q);
  glm::vec3 GetLocalScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 s);

  glm::vec3 GetPosition() const {
    if ((stale_ & kPosition) != 0) RefreshPosition();
    return position_;
  }
  void SetPosition(glm::vec3 world);
  glm::quat GetRotation() const {
    if ((stale_ & kRotation) != 0) RefreshRotation();
    return rotation_;
  }
  void SetRotation(glm::quat world);
  void SetPositionAndRotation(glm::vec3 world, glm::quat worldRotation);
  // Product of the scales up the hierarchy (exact while no parent is rotated against a non-uniform scale).
  glm::vec3 GetLossyScale() const {
    if ((stale_ & kScale) != 0) RefreshLossyScale();
    return lossyScale_;
  }

  // Degrees, z then x then y; each read back in [0, 360).
  glm::vec3 GetEulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  glm::vec3 GetLocalEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);

  glm::vec3 GetForward() const;
  glm::vec3 GetRight() const;
  glm::vec3 GetUp() const;

  Transform* GetParent() const { return parent_; }
  // With worldPositionStays the world placement is kept; otherwise the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int GetChildCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const;
  const std::vector<Transform*>& GetChildren() const { return children_; }
  bool IsChildOf(const Transform& ancestor) const;
  Transform& GetRoot();

  // Turns forward toward the point, keeping worldUp as up as far as it can.
  void LookAt(glm::vec3 worldPoint, glm::vec3 worldUp = {0, 1, 0});
  // Moves by delta expressed in this transform's own axes.
  void Translate(glm::vec3 delta);
  void TranslateWorld(glm::vec3 delta);
  void Rotate(glm::vec3 eulerDegrees);  // about the local axes

  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 TransformDirection(glm::vec3 local) const;  // rotation only
  glm::vec3 InverseTransformDirection(glm::vec3 world) const;
  glm::vec3 TransformVector(glm::vec3 local) const;  // rotation and scale

  const glm::mat4& GetLocalToWorldMatrix() const {
    if ((stale_ & kMatrix) != 0) RefreshLocalToWorldMatrix();
    return localToWorld_;
  }
  const glm::mat4& GetWorldToLocalMatrix() const {
    if ((stale_ & kInverse) != 0) RefreshWorldToLocalMatrix();
    return worldToLocal_;
  }

  // Counts every change of parent in the process: what was found up a hierarchy holds while it stays the same.
  static uint64_t GetReparents() { return reparents_; }
  // Counts every change of a transform's own position, rotation, scale or parent in the process. GetMovedAt is the
  // count at the last change of this transform or of one above it: it has not moved since count n while that is n
  // or less.
  static uint64_t GetChanges() { return changes_; }
  uint64_t GetMovedAt() const {
    if ((stale_ & kMoved) != 0) RefreshMovedAt();
    return movedAt_;
  }

 private:
  friend class GameObject;
  friend class Scene;

  // What is derived from the ancestors and cached until a change above or here stales it.
  enum Derived : uint8_t {
    kMatrix = 1,
    kInverse = 2,
    kRotation = 4,
    kScale = 8,
    kPosition = 16,
    kMoved = 32,
    kPlace = kMatrix | kInverse | kPosition | kMoved,  // what a move here or above stales
    kAll = kPlace | kRotation | kScale,
  };

  // Work out a stale cached value and mark it fresh.
  void RefreshPosition() const;
  void RefreshRotation() const;
  void RefreshLossyScale() const;
  void RefreshLocalToWorldMatrix() const;
  void RefreshWorldToLocalMatrix() const;
  void RefreshMovedAt() const;

  void DetachFromParent();
  // A change of this transform's own values: stamps it and stales what derives from them here and below.
  void Change(uint8_t derived);
  // Stales what of this subtree derives from what changed. A stale value is stale in every descendant too (a
  // position is only cached while the parent's matrix is), so a subtree already stale is not walked again.
  void Invalidate(uint8_t derived);

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  static inline uint64_t reparents_ = 0;
  static inline uint64_t changes_ = 0;
  uint64_t changedAt_ = 0;  // the count at this one's own last change
  mutable uint64_t movedAt_ = 0;

  mutable uint8_t stale_ = kAll;
  mutable glm::mat4 localToWorld_{1.0f};
  mutable glm::mat4 worldToLocal_{1.0f};
  mutable glm::vec3 position_{0.0f};
  mutable glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 lossyScale_{1.0f};
};

}  // namespace sw
