#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace sw {

class Texture;

// The pictures Image.sprite names. Two shapes are made here: "Circle", a disc stretched to the element, and
// "Rounded", a rectangle with corners of kCornerRadius canvas units, nine-sliced so the corners keep their
// shape at any size. Any other name is a PNG picture in the sprites folder ("icons/star" is
// <sprites>/icons/star.png), stretched to the element.
class SpriteCache {
 public:
  static constexpr const char* kCircle = "Circle";
  static constexpr const char* kRounded = "Rounded";
  static constexpr float kCornerRadius = 48.0f;                                 // canvas units
  static constexpr int kCircleSize = 256;                                       // texels, square
  static constexpr int kRoundedSize = static_cast<int>(kCornerRadius) * 2 + 4;  // texels, square

  struct Sprite {
    Texture* texture = nullptr;
    float border = 0.0f;  // texels at each edge drawn unstretched, one texel to a canvas unit; 0 stretches all
  };

  explicit SpriteCache(std::filesystem::path spritesDir);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  static std::filesystem::path SpritesDir(const std::filesystem::path& assetsDir) { return assetsDir / "sprites"; }

  // Made or loaded on first use. Throws std::runtime_error naming the file when a picture is missing or is not
  // a PNG it can read, std::invalid_argument for a name that could leave the sprites folder.
  const Sprite& Get(const std::string& name);

 private:
  std::filesystem::path spritesDir_;
  std::map<std::string, std::unique_ptr<Texture>> textures_;
  std::map<std::string, Sprite> sprites_;
};

}  // namespace sw
