/*
 * Turns a sprite name into a texture and caches it. Get looks in sprites_ first; on a miss it
 * draws one of the two built-in shapes texel by texel or decodes a PNG, then files the result in
 * both maps. textures_ owns the texture, and the Sprite handed out only points at it, so the two
 * entries must live equally long.
 */
#include "platform/ui/SpriteCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <stb/stb_image.h>

#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"

namespace sw {

namespace {

// White, with the shape's coverage in alpha: one texel of soft edge against the distance to the shape.
std::unique_ptr<Texture> MakeShape(const std::string& name, int size, float radius, float inset) {
  auto texture = std::make_unique<Texture>(name, size, size);
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4u, 255);
  const float half = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Distance outside a rounded square of half-extent half - inset and corner radius `radius`.
      const glm::vec2 p = glm::abs(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - half);
      // For kRounded, half is 50 and the inset and radius are 1 and 48, which leaves q = p - 1.
      // For kCircle the subtracted extent is 0, so the square shrinks to a point and the shape is
      // a disc of radius 127.
      const glm::vec2 q = p - glm::vec2(half - inset - radius);
      const float outside = glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
      // A texel centre on the outline gets 0.5, one half a texel inside gets 1, and one half a
      // texel outside gets 0.
      const float coverage = std::clamp(0.5f - outside, 0.0f, 1.0f);
      rgba[(static_cast<size_t>(y) * size + x) * 4u + 3u] = static_cast<uint8_t>(std::lround(coverage * 255.0f));
    }
  }
  texture->SetPixels(std::move(rgba));
  return texture;
}

std::unique_ptr<Texture> LoadPicture(const std::string& name, const std::filesystem::path& file) {
  // Opened at the end so that tellg gives the size; the read below has to seek back to the start
  // first.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  std::vector<unsigned char> bytes(size > 0 ? static_cast<size_t>(size) : 0);
  if (size < 0 || !in.seekg(0) || !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    throw std::runtime_error(file.string() + ": cannot read the sprite \"" + name + "\"");
  }
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (pixels == nullptr)
    throw std::runtime_error(file.string() + ": not a PNG picture (" + stbi_failure_reason() + ")");
  // Four channels were asked for, so there are four bytes a texel whatever the file holds. They
  // are copied because stb's buffer must go back through stbi_image_free.
  std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(width) * height * 4u);
  stbi_image_free(pixels);
  auto texture = std::make_unique<Texture>(name, width, height);
  texture->SetPixels(std::move(rgba));
  return texture;
}

}  // namespace

SpriteCache::SpriteCache(std::filesystem::path spritesDir) : spritesDir_(std::move(spritesDir)) {}

// Defined here, where Texture is a complete type, because the unique_ptrs in textures_ need that
// to delete it.
SpriteCache::~SpriteCache() = default;

const SpriteCache::Sprite& SpriteCache::Get(const std::string& name) {
  if (const auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  Sprite sprite;
  std::unique_ptr<Texture> texture;
  if (name == kCircle) {
    texture = MakeShape(name, kCircleSize, kCircleSize * 0.5f - 1.0f, 1.0f);
  } else if (name == kRounded) {
    // One texel of margin, the corner and a texel of straight edge on either side: the middle stretches.
    texture = MakeShape(name, kRoundedSize, kCornerRadius, 1.0f);
    sprite.border = kCornerRadius + 1.0f;
  } else {
    if (!Resources::IsSafeName(name)) throw std::invalid_argument("\"" + name + "\" is not a sprite name");
    texture = LoadPicture(name, spritesDir_ / (name + ".png"));
  }
  sprite.texture = texture.get();
  // Reached only when the texture was made, so a name that threw leaves no entry and is tried
  // again on the next call. References into a std::map stay valid as others are added.
  textures_.emplace(name, std::move(texture));
  return sprites_.emplace(name, sprite).first->second;
}

}  // namespace sw
