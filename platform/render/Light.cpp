/*
 * Registers a light's fields for reading from data and guards the ranges of intensity and range in
 * both ways in, with a check on data that was read and with throwing setters for code.
 */
#include "platform/render/Light.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/reflect/ReadContext.h"
#include "platform/reflect/TypeBuilder.h"

namespace sw {

SW_DEFINE_TYPE(Light, "Light")

void Light::Describe(TypeBuilder<Light>& t) {
  t.Field("type", &Light::type_);
  t.Field("color", &Light::color_);
  t.Field("intensity", &Light::intensity_);
  t.Field("range", &Light::range_);
  t.Field("shadows", &Light::shadows_);
  // Fields are bound straight to the members and bypass the setters, so the limits are repeated
  // here.
  t.Check(+[](const Light& light, ReadContext& ctx) {
    if (light.intensity_ < 0.0f) {
      ReadContext::Scope at(ctx, "intensity");
      ctx.Fail("an intensity of 0 or more");
    }
    if (light.range_ <= 0.0f) {
      ReadContext::Scope at(ctx, "range");
      ctx.Fail("a range of more than 0");
    }
  });
}

void Light::SetIntensity(float intensity) {
  if (!std::isfinite(intensity) || intensity < 0.0f) {
    throw std::invalid_argument("light intensity must be finite and not negative, got " + std::to_string(intensity) +
                                " on \"" + GetName() + "\"");
  }
  intensity_ = intensity;
}

void Light::SetRange(float metres) {
  // Zero is refused here though intensity allows it.
  if (!std::isfinite(metres) || metres <= 0.0f) {
    throw std::invalid_argument("light range must be more than 0, got " + std::to_string(metres) + " on \"" +
                                GetName() + "\"");
  }
  range_ = metres;
}

}  // namespace sw
