/*
 * Describes the atmosphere's fields for reading and writing, and refuses numbers outside their
 * working range once the fields have been read. The check runs on loaded data only; values
 * assigned in code do not pass through it.
 */
#include "platform/render/Atmosphere.h"

#include <cmath>

#include "platform/reflect/ReadContext.h"
#include "platform/reflect/TypeBuilder.h"

namespace sw {

SW_DEFINE_STRUCT(Atmosphere, "Atmosphere")

void Atmosphere::Describe(TypeBuilder<Atmosphere>& t) {
  // These names are the keys in data files, and the check below repeats them in its error paths,
  // so a renamed field must change in both places.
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
  t.Field("chasmDepth", &Atmosphere::chasmDepth);
  t.Field("clouds", &Atmosphere::clouds);
  t.Field("cloudAmount", &Atmosphere::cloudAmount);
  t.Field("ridges", &Atmosphere::ridges);
  t.Field("ridgeHeight", &Atmosphere::ridgeHeight);
  t.Field("rimStrength", &Atmosphere::rimStrength);
  t.Field("exposure", &Atmosphere::exposure);
  t.Field("contrast", &Atmosphere::contrast);
  t.Field("saturation", &Atmosphere::saturation);
  t.Field("shadowTint", &Atmosphere::shadowTint);
  t.Field("lightTint", &Atmosphere::lightTint);
  t.Field("quality", &Atmosphere::quality);
  t.Check(+[](const Atmosphere& a, ReadContext& ctx) {
    auto within = [&](const char* field, float value, float low, float high) {
      // Written as a negated range test because NaN fails both comparisons and is refused this
      // way; testing for below or above would let it through. Both ends are allowed.
      if (!(value >= low && value <= high)) {
        // Adds the field's name to the error path; the destructor takes it off again as the
        // exception leaves.
        ReadContext::Scope at(ctx, field);
        ctx.Fail("a number from " + std::to_string(low) + " to " + std::to_string(high));
      }
    };
    within("horizonTintAmount", a.horizonTintAmount, 0.0f, 1.0f);
    within("ambientSkyStrength", a.ambientSkyStrength, 0.0f, 4.0f);
    within("ambientGroundStrength", a.ambientGroundStrength, 0.0f, 4.0f);
    within("fogDensity", a.fogDensity, 0.0f, 1.0f);
    within("chasmDepth", a.chasmDepth, 0.0f, 2.0f);
    within("cloudAmount", a.cloudAmount, 0.0f, 1.0f);
    within("ridgeHeight", a.ridgeHeight, 0.0f, 0.5f);
    within("rimStrength", a.rimStrength, 0.0f, 2.0f);
    // The lower end is above zero: an exposure of 0 fails with "a number from 0.050000 to
    // 8.000000".
    within("exposure", a.exposure, 0.05f, 8.0f);
    within("contrast", a.contrast, 0.5f, 2.0f);
    within("saturation", a.saturation, 0.0f, 2.0f);
  });
}

}  // namespace sw
