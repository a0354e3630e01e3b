#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/ui/Rect.h"

namespace sw {

class Texture;

// The game's fonts and their glyphs, packed on demand into atlas pages. A font is a .ttf file found by name in
// the fonts folder ("DejaVuSans" is <fonts>/DejaVuSans.ttf). Glyphs are rasterised at the nearest of a few
// sizes and scaled to the size asked for, so labels stay sharp from small print to a title on a tall phone.
// Pages are white with the glyphs' coverage in alpha (WhiteAlpha textures), so a quad's tint is the text colour
// exactly.
class FontAtlas {
 public:
  // One page holds a level's text and its panels' (1024 px left three quarters of it empty); more open as needed.
  static constexpr int kPageSize = 512;                              // px
  static constexpr std::array<int, 3> kRasterSizes = {32, 64, 128};  // px per em

  struct Glyph {
    Texture* texture = nullptr;  // null when there is nothing to draw (a space)
    Rect uv;                     // on the page, origin top-left
    glm::vec2 offset{0.0f};      // the bitmap's top-left from the pen on the baseline, px, y down
    glm::vec2 size{0.0f};        // px
    float advance = 0.0f;        // px
    bool missing = false;        // the font lacks the code point: its missing-glyph box stands in
  };

  struct LineMetrics {
    float ascent = 0.0f;   // px above the baseline
    float descent = 0.0f;  // px, negative: below the baseline
    float lineGap = 0.0f;  // px
    float LineHeight() const { return ascent - descent + lineGap; }
  };

  explicit FontAtlas(std::filesystem::path fontsDir);
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // <assets>/fonts, and a font's file in such a folder.
  static std::filesystem::path FontsDir(const std::filesystem::path& assetsDir) { return assetsDir / "fonts"; }
  static std::filesystem::path FontPath(const std::filesystem::path& fontsDir, const std::string& name) {
    return fontsDir / (name + ".ttf");
  }
  const std::filesystem::path& GetFontsDir() const { return fontsDir_; }

  // The font's handle, loaded on first use. Throws std::runtime_error naming the file when it is missing, cannot
  // be read or is no TrueType font, and std::invalid_argument for a name that could leave the fonts folder.
  int GetFont(const std::string& name);

  LineMetrics GetLineMetrics(int font, float pixelsPerEm) const;
  bool HasGlyph(int font, char32_t codepoint) const;
  // Rasterises and packs the glyph the first time; the page's revision counts its pixels at the next Flush.
  Glyph GetGlyph(int font, char32_t codepoint, float pixelsPerEm);
  // What to add to the advance between two neighbours, px.
  float GetKerning(int font, char32_t left, char32_t right, float pixelsPerEm) const;

  // Marks the pages that glyphs were packed into since the last call as changed, for the backend to upload.
  void Flush();
  int GetPageCount() const;
  const Texture& GetPage(int index) const;

 private:
  struct Impl;
  std::filesystem::path fontsDir_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sw
