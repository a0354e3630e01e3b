/*
 * Ties the sphere's radius to data files and hands it on unscaled as a collider shape. The radius
 * arrives by two routes, each with its own test: a loaded value is checked once in place, a value
 * from code before it is stored.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>
#include <stdexcept>

#include "platform/reflect/ReadContext.h"
#include "platform/reflect/TypeBuilder.h"

namespace sw {

SW_DEFINE_TYPE(SphereCollider, "SphereCollider")

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
  t.Field("radius", &SphereCollider::radius_);
  t.Check(+[](const SphereCollider& sphere, ReadContext& ctx) {
    // NaN fails this comparison too.
    if (sphere.radius_ >= 0.0f) return;
    ReadContext::Scope at(ctx, "radius");
    ctx.Fail("a radius of 0 or more");
  });
}

void SphereCollider::SetRadius(float radius) {
  if (!std::isfinite(radius) || radius < 0.0f) {
    throw std::invalid_argument("sphere radius must be finite and not negative on \"" + GetName() + "\"");
  }
  radius_ = radius;
}

ColliderShape SphereCollider::GetShape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.radius = radius_;
  return shape;
}

}  // namespace sw
