/*
 * Finds a sprite's size and pivot without decoding its picture. The built-in shapes are answered
 * from SpriteCache's constants; for other names the size is read from the first 24 bytes of the
 * PNG. The pivot starts at the centre and is replaced when a JSON file for the sprite gives one.
 * The overload without a folder passes on to the other with the bound Resources.
 */
#include "platform/ui/SpriteInfo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <stdexcept>

#include "platform/reflect/Json.h"
#include "platform/reflect/LoadError.h"
#include "platform/resources/Resources.h"
#include "platform/ui/SpriteCache.h"

namespace sw {

namespace {

constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Each byte is widened before its shift, so a top byte of 0x80 or more does not run into an int's
// sign bit. Bytes 0, 0, 1, 0 give 256.
uint32_t BigEndian(const uint8_t* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
}

// The size from the PNG's header chunk, which always comes first.
glm::vec2 ReadPngSize(const std::filesystem::path& file, const std::string& name) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot read the sprite \"" + name + "\"");
  // The 8-byte signature, a 4-byte chunk length, the chunk type at 12, then width at 16 and height
  // at 20. A shorter file fails the gcount test.
  std::array<uint8_t, 24> header{};
  in.read(reinterpret_cast<char*>(header.data()), header.size());
  const bool png = in.gcount() == static_cast<std::streamsize>(header.size()) &&
                   std::equal(kPngSignature.begin(), kPngSignature.end(), header.begin()) && header[12] == 'I' &&
                   header[13] == 'H' && header[14] == 'D' && header[15] == 'R';
  const uint32_t width = png ? BigEndian(&header[16]) : 0;
  const uint32_t height = png ? BigEndian(&header[20]) : 0;
  if (width == 0 || height == 0) throw std::runtime_error(file.string() + ": not a PNG picture");
  return {static_cast<float>(width), static_cast<float>(height)};
}

// Checked on the double before it is narrowed, because converting a value beyond float's range is
// undefined.
bool FitsFloat(double v) { return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max(); }

}  // namespace

SpriteInfo SpriteInfo::Load(Resources& resources, const std::string& name) {
  SpriteInfo info;
  if (name == SpriteCache::kCircle || name == SpriteCache::kRounded) {
    info.size = glm::vec2(
        static_cast<float>(name == SpriteCache::kCircle ? SpriteCache::kCircleSize : SpriteCache::kRoundedSize));
    info.pivot = info.size * 0.5f;
    return info;
  }
  // Checked before the name becomes part of a path.
  if (!Resources::IsSafeName(name)) throw std::invalid_argument("\"" + name + "\" is not a sprite name");
  const std::filesystem::path spritesDir = SpriteCache::SpritesDir(resources.GetAssetsDir());
  info.size = ReadPngSize(spritesDir / (name + ".png"), name);
  info.pivot = info.size * 0.5f;

  // No JSON for the sprite is not an error: the centre set above stands. Once there is one, it
  // must hold a valid pivot.
  const std::shared_ptr<const Json> meta = resources.LoadJsonAsset("sprites/" + name);
  if (meta == nullptr) return info;
  const std::string file = resources.GetAssetPath("sprites/" + name).string();
  if (!meta->is_object()) throw LoadError(file, "$", "an object with the sprite's \"pivot\"");
  const auto pivot = meta->find("pivot");
  if (pivot == meta->end()) throw LoadError(file, "$.pivot", "the pivot [x, y] in texels from the bottom-left");
  const bool pair = pivot->is_array() && pivot->size() == 2 && (*pivot)[0].is_number() && (*pivot)[1].is_number() &&
                    FitsFloat((*pivot)[0].get<double>()) && FitsFloat((*pivot)[1].get<double>());
  // The elements are read only when pair holds; otherwise the zero is never used, as the throw
  // follows.
  const glm::vec2 at = pair ? glm::vec2((*pivot)[0].get<float>(), (*pivot)[1].get<float>()) : glm::vec2(0.0f);
  if (!pair) {
    throw LoadError(file, "$.pivot", "two numbers, x and y in texels from the bottom-left");
  }
  info.pivot = at;
  return info;
}

SpriteInfo SpriteInfo::Load(const std::string& name) {
  Resources* resources = Resources::Bound();
  if (resources == nullptr)
    throw std::logic_error("no resource folder is bound to look up the sprite \"" + name + "\"");
  return Load(*resources, name);
}

}  // namespace sw
