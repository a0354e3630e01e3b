/*
 * Forwards to the TextureStore of the running world, which owns the new texture.
 */
#include "platform/loop/Textures.h"

#include "platform/loop/TextureStore.h"
#include "platform/service/WorldServices.h"

namespace sw {

Texture& Textures::Create(std::string name, int width, int height) {
  return WorldServices::Get("Textures::Create").textures->Create(std::move(name), width, height);
}

}  // namespace sw
