#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace sw {

class Resources;

// What is known of a sprite without drawing it: its size and its pivot, in texels from its bottom-left corner.
// A PNG sprite's pivot comes from a file beside it, <sprites>/<name>.json holding {"pivot": [x, y]}; without one
// it is the centre. The shapes SpriteCache makes pivot on their centre.
struct SpriteInfo {
  glm::vec2 size{0.0f};   // texels
  glm::vec2 pivot{0.0f};  // texels, origin bottom-left

  // Throws std::runtime_error naming the file when the PNG is missing or is no PNG, LoadError for a bad pivot
  // file, std::invalid_argument for a name that could leave the sprites folder.
  static SpriteInfo Load(Resources& resources, const std::string& name);
  // From the bound resource folder; std::logic_error when none is bound.
  static SpriteInfo Load(const std::string& name);
};

}  // namespace sw
