/*
 * Holds each Texture behind its own pointer, so a reference from Create survives growth of the
 * vector, until Destroy or Clear.
 */
#include "platform/loop/TextureStore.h"

namespace sw {

Texture& TextureStore::Create(std::string name, int width, int height) {
  textures_.push_back(std::make_unique<Texture>(std::move(name), width, height));
  return *textures_.back();
}

void TextureStore::Destroy(Texture& texture) {
  std::erase_if(textures_, [&](const std::unique_ptr<Texture>& t) { return t.get() == &texture; });
}

void TextureStore::Clear() { textures_.clear(); }

}  // namespace sw
