#pragma once

#include "platform/physics/Collider.h"

namespace sw {

// A cylinder with hemispherical caps along one local axis. The height runs end to end, caps included, and is
// never less than the diameter; the radius scales with the larger of the two other axes.
class CapsuleCollider : public Collider {
  SW_TYPE(CapsuleCollider, Collider)

  static void Describe(TypeBuilder<CapsuleCollider>& t);

  float GetRadius() const { return radius_; }
  void SetRadius(float radius);  // m; throws std::invalid_argument when negative or not finite
  float GetHeight() const { return height_; }
  void SetHeight(float height);  // m; throws std::invalid_argument when negative or not finite
  int GetDirection() const { return direction_; }
  void SetDirection(int axis);  // 0 x, 1 y, 2 z; throws std::invalid_argument otherwise

  ColliderShape GetShape() const override;

 private:
  float radius_ = 0.5f;  // m, before scale
  float height_ = 2.0f;  // m, before scale
  int direction_ = 1;    // y
};

}  // namespace sw
