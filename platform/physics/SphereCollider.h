#pragma once

#include "platform/physics/Collider.h"

namespace sw {

// Under a non-uniform scale the radius follows the largest axis.
class SphereCollider : public Collider {
  SW_TYPE(SphereCollider, Collider)

  static void Describe(TypeBuilder<SphereCollider>& t);

  float GetRadius() const { return radius_; }
  void SetRadius(float radius);  // m; throws std::invalid_argument when negative or not finite

  ColliderShape GetShape() const override;

 private:
  float radius_ = 0.5f;  // m, before scale
};

}  // namespace sw
