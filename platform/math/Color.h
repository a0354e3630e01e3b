#pragma once

namespace sw {

// Linear RGBA, each channel 0 to 1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  bool operator==(const Color&) const = default;
};

}  // namespace sw
