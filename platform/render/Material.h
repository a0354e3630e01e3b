#pragma once

#include <string_view>
#include <utility>

#include "platform/math/Color.h"
#include "platform/reflect/EnumInfo.h"
#include "platform/reflect/TypeMacros.h"

namespace sw {

// The procedural textures a material can carry, multiplied by its colour. Rock, Grass and Metal are laid on in world
// metres, so that they keep their size on slabs of any size.
enum class MaterialTexture { None, WoodGrain, CrateBoards, Stripes, Rock, Grass, Metal };

template <>
struct EnumInfo<MaterialTexture> {
  static constexpr std::pair<MaterialTexture, std::string_view> kValues[] = {
      {MaterialTexture::None, "None"},
      {MaterialTexture::WoodGrain, "WoodGrain"},
      {MaterialTexture::CrateBoards, "CrateBoards"},
      {MaterialTexture::Stripes, "Stripes"},
      {MaterialTexture::Rock, "Rock"},
      {MaterialTexture::Grass, "Grass"},
      {MaterialTexture::Metal, "Metal"}};
};

// How a surface looks: read in data files as { "color": [...], "texture": "WoodGrain", "unlit": false }.
struct Material {
  SW_STRUCT(Material)

  static void Describe(TypeBuilder<Material>& t);

  bool operator==(const Material&) const = default;

  Color color;  // multiplies the texture
  MaterialTexture texture = MaterialTexture::None;
  bool unlit = false;  // true: drawn in its colour, without lights or shadows
};

}  // namespace sw
