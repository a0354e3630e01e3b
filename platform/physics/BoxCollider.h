#pragma once

#include "platform/physics/Collider.h"

namespace sw {

class BoxCollider : public Collider {
  SW_TYPE(BoxCollider, Collider)

  static void Describe(TypeBuilder<BoxCollider>& t);

  glm::vec3 GetSize() const { return size_; }
  void SetSize(glm::vec3 size);  // m; throws std::invalid_argument when negative or not finite

  ColliderShape GetShape() const override;

 private:
  glm::vec3 size_{1.0f};  // m, edge lengths before scale
};

}  // namespace sw
