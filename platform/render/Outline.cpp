/*
 * Guards the outline's width on both ways in: data goes through the check registered in Describe,
 * code through SetWidth.
 */
#include "platform/render/Outline.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/reflect/ReadContext.h"
#include "platform/reflect/TypeBuilder.h"

namespace sw {

SW_DEFINE_TYPE(Outline, "Outline")

void Outline::Describe(TypeBuilder<Outline>& t) {
  t.Field("highlighted", &Outline::highlighted_);
  t.Field("color", &Outline::color_);
  t.Field("width", &Outline::width_);
  // Written as "return if good" so that a NaN, which fails every comparison, is reported too.
  t.Check(+[](const Outline& outline, ReadContext& ctx) {
    if (outline.width_ >= 0.0f) return;
    ReadContext::Scope at(ctx, "width");
    ctx.Fail("a width of 0 or more");
  });
}

void Outline::SetWidth(float pixels) {
  // NaN < 0 is false, so the sign test alone would let NaN through.
  if (!std::isfinite(pixels) || pixels < 0.0f) {
    throw std::invalid_argument("outline width must be finite and not negative, got " + std::to_string(pixels) +
                                " on \"" + GetName() + "\"");
  }
  width_ = pixels;
}

}  // namespace sw
