#include "platform/render/Atmosphere.h"

#include <cmath>

#include "platform/reflect/ReadContext.h"
#include "platform/reflect/TypeBuilder.h"

namespace sw {

SW_DEFINE_STRUCT(Atmosphere, "Atmosphere")

void Atmosphere::Describe(TypeBuilder<Atmosphere>& t) {
  t.Field("horizonTint", &Atmosphere::horizonTint);
  t.Field("horizonTintAmount", &Atmosphere::horizonTintAmount);
  t.Field("haze", &Atmosphere::haze);
  t.Field("below", &Atmosphere::below);
  t.Field("chasm", &Atmosphere::chasm);
  t.Field("ambientSky", &Atmosphere::ambientSky);
  t.Field("ambientSkyStrength", &Atmosphere::ambientSkyStrength);
  t.Field("ambientGround", &Atmosphere::ambientGround);
  t.Field("ambientGroundStrength", &Atmosphere::ambientGroundStrength);
  t.Field("fogDensity", &Atmosphere::fogDensity);
  t.Check(+[](const Atmosphere& a, ReadContext& ctx) {
    auto within = [&](const char* field, float value, float low, float high) {
      if (!(value >= low && value <= high)) {
        ReadContext::Scope at(ctx, field);
        ctx.Fail("a number from " + std::to_string(low) + " to " + std::to_string(high));
      }
    };
    within("horizonTintAmount", a.horizonTintAmount, 0.0f, 1.0f);
    within("ambientSkyStrength", a.ambientSkyStrength, 0.0f, 4.0f);
    within("ambientGroundStrength", a.ambientGroundStrength, 0.0f, 4.0f);
    within("fogDensity", a.fogDensity, 0.0f, 1.0f);
  });
}

}  // namespace sw
