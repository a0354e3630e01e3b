#pragma once

#include "platform/math/Color.h"
#include "platform/reflect/TypeMacros.h"
#include "platform/render/RenderQuality.h"

namespace sw {

// The air a camera sees through, as screen colours: the sky's gradient from the clear colour at the zenith down to a
// tinted horizon, clouds and far ridges, the haze below it darkening into the chasm, the fill light from above and
// below, the fog, the rim around silhouettes, and the colour grade the picture is finished with.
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
  float chasmDepth = 0.085f;        // 1/m: how fast the chasm's haze closes in below ground level

  Color clouds{1.0f, 0.98f, 0.95f};
  float cloudAmount = 0.45f;          // 0 (clear) to 1 (overcast)
  Color ridges{0.56f, 0.62f, 0.74f};  // far hills on the horizon, before the haze
  float ridgeHeight = 0.1f;           // of the sky's height above the horizon; 0: none

  float rimStrength = 0.5f;  // the rim light, 0 to 2
  // The grade: exposure, then a filmic curve; contrast and saturation about mid grey; tints of the dark and the light
  // tones.
  float exposure = 0.85f;
  float contrast = 1.05f;
  float saturation = 1.08f;
  Color shadowTint{0.92f, 0.96f, 1.0f};  // kept to its hue: grey leaves the tones as they are
  Color lightTint{1.0f, 0.97f, 0.9f};

  RenderQuality quality;
};

}  // namespace sw
