#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/reflect/EnumInfo.h"

// Grow is always UP and leads to an agent's BigAction; shrink is always DOWN and SmallAction.
enum class ScaleType : int32_t { UP = 0, DOWN = 1, NONE = 2 };

enum class ScalableObjectType : int32_t { Enemy = 0, Wood = 1, WoodBox = 2, Gas = 3 };

template <>
struct sw::EnumInfo<ScaleType> {
  static constexpr std::pair<ScaleType, std::string_view> kValues[] = {
      {ScaleType::UP, "UP"}, {ScaleType::DOWN, "DOWN"}, {ScaleType::NONE, "NONE"}};
};

template <>
struct sw::EnumInfo<ScalableObjectType> {
  static constexpr std::pair<ScalableObjectType, std::string_view> kValues[] = {
      {ScalableObjectType::Enemy, "Enemy"},
      {ScalableObjectType::Wood, "Wood"},
      {ScalableObjectType::WoodBox, "WoodBox"},
      {ScalableObjectType::Gas, "Gas"}};
};

// "UP", "DOWN" or "NONE".
constexpr std::string_view ToString(ScaleType type) { return sw::EnumName(type); }
