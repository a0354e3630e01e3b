#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Material.h"

namespace sw {

// The materials' textures, made on the CPU once: RGBA8 rows from the top, square, seamless where they repeat.
// Each texel is a multiplier of the material's colour divided by kGain, so the pattern can brighten as well as darken.
class ProceduralTextures {
 public:
  static constexpr float kGain = 1.25f;
  static constexpr int kSize = 256;          // px
  static constexpr float kWorldTile = 4.0f;  // m

  // WoodGrain: grain lines along the texture's v, repeating both ways. CrateBoards: one face of a crate, a frame
  // around boards and a diagonal brace. Stripes: a canister's wrap, u around and v down. Rock (v up), Grass and Metal
  // repeat both ways, laid on in world metres: kWorldTile metres a repeat. None: plain.
  static std::vector<uint8_t> Generate(MaterialTexture texture, int size = kSize);
  // Soft blotches in grey, repeating both ways, averaging half: plain surfaces' faint variation.
  static std::vector<uint8_t> GenerateMottle(int size);
};

}  // namespace sw
