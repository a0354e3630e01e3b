#include "platform/physics/PhysicsWorldImpl.h"

namespace sw::physics_internal {

namespace {

constexpr float kMinExtent = 1e-4f;  // m: a zero size or scale still makes a valid shape
constexpr float kMaxMargin = 0.04f;  // m
// Bounds of every shape reach this far beyond it. Bullet keeps a compound child's contacts only while the child's
// bounds overlap the other shape's, so without it a child resting on a surface at zero separation loses its contacts
// whenever it lifts by a hair, falls back with a kick and never comes to sleep.
constexpr float kBoundsPadding = 0.02f;  // m: Bullet's contact breaking distance

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

template <class Shape>
class PaddedShape : public Shape {
 public:
  using Shape::Shape;
  void getAabb(const btTransform& t, btVector3& lo, btVector3& hi) const override {
    Shape::getAabb(t, lo, hi);
    const btVector3 pad(kBoundsPadding, kBoundsPadding, kBoundsPadding);
    lo -= pad;
    hi += pad;
  }
};

}  // namespace

ShapeKey MakeKey(const ColliderShape& shape, glm::vec3 scale) {
  ShapeKey key;
  key.kind = shape.kind;
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      key.dims = glm::max(glm::abs(shape.size * scale) * 0.5f, glm::vec3(kMinExtent));
      break;
    case ColliderShape::Kind::Sphere:
      key.dims.x = std::max(shape.radius * MaxAbs(MaxAbs(scale.x, scale.y), scale.z), kMinExtent);
      break;
    case ColliderShape::Kind::Capsule: {
      const int axis = std::clamp(shape.direction, 0, 2);
      const float across = MaxAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      const float radius = std::max(shape.radius * across, kMinExtent);
      const float height = shape.height * std::abs(scale[axis]);
      key.dims = {radius, std::max(0.5f * height - radius, 0.0f), static_cast<float>(axis)};
      break;
    }
  }
  return key;
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeKey& key) {
  switch (key.kind) {
    case ColliderShape::Kind::Box: {
      auto box = std::make_unique<PaddedShape<btBoxShape>>(ToBt(key.dims));
      // The margin lies inside the box; thin boxes need a thinner one.
      const float smallest = std::min(key.dims.x, std::min(key.dims.y, key.dims.z));
      box->setMargin(std::min(kMaxMargin, 0.2f * smallest));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<PaddedShape<btSphereShape>>(key.dims.x);
    case ColliderShape::Kind::Capsule:
      switch (static_cast<int>(key.dims.z)) {
        case 0:
          return std::make_unique<PaddedShape<btCapsuleShapeX>>(key.dims.x, 2.0f * key.dims.y);
        case 2:
          return std::make_unique<PaddedShape<btCapsuleShapeZ>>(key.dims.x, 2.0f * key.dims.y);
        default:
          return std::make_unique<PaddedShape<btCapsuleShape>>(key.dims.x, 2.0f * key.dims.y);
      }
  }
  return nullptr;
}

float Volume(const ShapeKey& key) {
  constexpr float kPi = 3.14159265f;
  switch (key.kind) {
    case ColliderShape::Kind::Box:
      return 8.0f * key.dims.x * key.dims.y * key.dims.z;
    case ColliderShape::Kind::Sphere:
      return 4.0f / 3.0f * kPi * key.dims.x * key.dims.x * key.dims.x;
    case ColliderShape::Kind::Capsule:
      return kPi * key.dims.x * key.dims.x * (2.0f * key.dims.y + 4.0f / 3.0f * key.dims.x);
  }
  return 0.0f;
}

// How far a shape reaches from its centre.
float Reach(const ShapeKey& key) {
  switch (key.kind) {
    case ColliderShape::Kind::Box:
      return glm::length(key.dims);
    case ColliderShape::Kind::Sphere:
      return key.dims.x;
    case ColliderShape::Kind::Capsule:
      return key.dims.x + key.dims.y;
  }
  return 0.0f;
}

}  // namespace sw::physics_internal
