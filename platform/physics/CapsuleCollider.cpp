/*
 * A capsule shape described by radius, height and axis. The setters throw before they store, so a
 * refused value leaves the old one in force; fields read from data are written directly and then
 * tested by the Check callback. GetShape copies the current values into a plain description for
 * its caller.
 */
#include "platform/physics/CapsuleCollider.h"

#include <cmath>
#include <stdexcept>

#include "platform/reflect/ReadContext.h"
#include "platform/reflect/TypeBuilder.h"

namespace sw {

SW_DEFINE_TYPE(CapsuleCollider, "CapsuleCollider")

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
  t.Field("radius", &CapsuleCollider::radius_);
  t.Field("height", &CapsuleCollider::height_);
  t.Field("direction", &CapsuleCollider::direction_);
  t.Check(+[](const CapsuleCollider& capsule, ReadContext& ctx) {
    if (capsule.radius_ < 0.0f) {
      ReadContext::Scope at(ctx, "radius");
      ctx.Fail("a radius of 0 or more");
    }
    if (capsule.height_ < 0.0f) {
      ReadContext::Scope at(ctx, "height");
      ctx.Fail("a height of 0 or more");
    }
    // The axis is an index, so 0, 1 and 2 are the whole range.
    if (capsule.direction_ < 0 || capsule.direction_ > 2) {
      ReadContext::Scope at(ctx, "direction");
      ctx.Fail("an axis: 0 (x), 1 (y) or 2 (z)");
    }
  });
}

void CapsuleCollider::SetRadius(float radius) {
  if (!std::isfinite(radius) || radius < 0.0f) {
    throw std::invalid_argument("capsule radius must be finite and not negative on \"" + GetName() + "\"");
  }
  radius_ = radius;
}

void CapsuleCollider::SetHeight(float height) {
  if (!std::isfinite(height) || height < 0.0f) {
    throw std::invalid_argument("capsule height must be finite and not negative on \"" + GetName() + "\"");
  }
  height_ = height;
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) {
    throw std::invalid_argument("capsule direction must be 0, 1 or 2, got " + std::to_string(axis) + " on \"" +
                                GetName() + "\"");
  }
  direction_ = axis;
}

// The sizes leave as stored, before scale and without being compared: a height of 0.6 beside a
// radius of 0.5 goes out as 0.6, though the diameter is 1.
ColliderShape CapsuleCollider::GetShape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.radius = radius_;
  shape.height = height_;
  shape.direction = direction_;
  return shape;
}

}  // namespace sw
