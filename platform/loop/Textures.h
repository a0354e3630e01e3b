#pragma once

#include <string>

namespace sw {

class Texture;

// Game code's way to make a texture in the running world, for code with no world at hand (the overlay's line
// drawing). With no world running it throws (see WorldServices).
class Textures {
 public:
  // Lives as long as the running world.
  static Texture& Create(std::string name, int width, int height);
};

}  // namespace sw
