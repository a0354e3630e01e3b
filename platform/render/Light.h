#pragma once

#include <string_view>
#include <utility>

#include "platform/math/Color.h"
#include "platform/reflect/EnumInfo.h"
#include "platform/scene/Behaviour.h"

namespace sw {

// Directional: parallel rays along its object's forward, from everywhere. Point: from its object's position in every
// direction, fading to nothing at its range.
enum class LightType { Directional, Point };

template <>
struct EnumInfo<LightType> {
  static constexpr std::pair<LightType, std::string_view> kValues[] = {{LightType::Directional, "Directional"},
                                                                       {LightType::Point, "Point"}};
};

// A light of the 3D pass; only enabled lights on active objects shine. The setters throw std::invalid_argument, and
// change nothing, on a value out of range.
class Light : public Behaviour {
  SW_TYPE(Light, Behaviour)

  static void Describe(TypeBuilder<Light>& t);

  LightType GetLightType() const { return type_; }
  void SetLightType(LightType type) { type_ = type; }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float GetIntensity() const { return intensity_; }
  void SetIntensity(float intensity);  // 0 or more
  float GetRange() const { return range_; }
  void SetRange(float metres);  // more than 0; point lights only
  bool GetShadows() const { return shadows_; }
  void SetShadows(bool shadows) { shadows_ = shadows; }

 private:
  LightType type_ = LightType::Directional;
  Color color_;
  float intensity_ = 1.0f;  // multiplies the colour
  float range_ = 10.0f;     // m
  bool shadows_ = false;
};

}  // namespace sw
