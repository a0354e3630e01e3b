#pragma once

namespace sw {

// RGBA as it shows on the screen (sRGB), each channel 0 to 1, the way a designer picks it. The 3D renderer turns
// the colour linear for lighting and back for the screen; the UI and particles blend it as it is.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  bool operator==(const Color&) const = default;
};

}  // namespace sw
