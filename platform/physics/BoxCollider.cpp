/*
 * A box shape whose edge lengths are checked on both ways in: the setter throws, while values read
 * from data go straight into the field and are tested afterwards by the Check callback.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>
#include <stdexcept>

#include "platform/reflect/ReadContext.h"
#include "platform/reflect/TypeBuilder.h"

namespace sw {

SW_DEFINE_TYPE(BoxCollider, "BoxCollider")

namespace {
bool ValidSize(glm::vec3 s) {
  for (int i = 0; i < 3; ++i) {
    // NaN compares false with everything, so the sign test alone would let it through.
    if (!std::isfinite(s[i]) || s[i] < 0.0f) return false;
  }
  return true;
}
}  // namespace

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
  t.Field("size", &BoxCollider::size_);
  t.Check(+[](const BoxCollider& box, ReadContext& ctx) {
    if (ValidSize(box.size_)) return;
    // The scope places the failure at the "size" key.
    ReadContext::Scope at(ctx, "size");
    ctx.Fail("sizes of 0 or more");
  });
}

void BoxCollider::SetSize(glm::vec3 size) {
  if (!ValidSize(size))
    throw std::invalid_argument("box size must be finite and not negative on \"" + GetName() + "\"");
  size_ = size;
}

ColliderShape BoxCollider::GetShape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.size = size_;
  return shape;
}

}  // namespace sw
