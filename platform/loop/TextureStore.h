#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace sw {

// The textures a world owns: they go with it, so a Ref<Texture> kept past the world reads empty.
class TextureStore {
 public:
  Texture& Create(std::string name, int width, int height);
  void Destroy(Texture& texture);
  void Clear();

 private:
  std::vector<std::unique_ptr<Texture>> textures_;
};

}  // namespace sw
