#pragma once

#include "platform/math/Color.h"
#include "platform/reflect/TypeMacros.h"

namespace sw {

// The air a camera sees through, as screen colours: the sky's gradient from the clear colour at the zenith down to a
// tinted horizon, the haze below it darkening into the chasm, the fill light from above and below, and the fog.
struct Atmosphere {
  SW_STRUCT(Atmosphere)

  static void Describe(TypeBuilder<Atmosphere>& t);

  bool operator==(const Atmosphere&) const = default;

  Color horizonTint{1.0f, 0.86f, 0.68f};  // mixed into the clear colour at the horizon
  float horizonTintAmount = 0.6f;         // 0 to 1
  Color haze{0.66f, 0.60f, 0.74f};        // just below the horizon
  Color below{0.24f, 0.23f, 0.38f};       // straight down
  Color chasm{0.12f, 0.11f, 0.21f};       // what the fog turns to far down in a chasm
  Color ambientSky{0.62f, 0.70f, 0.84f};  // fill from above, half mixed with the zenith
  float ambientSkyStrength = 0.55f;
  Color ambientGround{0.60f, 0.48f, 0.36f};  // bounce from below
  float ambientGroundStrength = 0.40f;
  float fogDensity = 1.0f / 80.0f;  // 1/m
};

}  // namespace sw
