#pragma once

#include <string_view>
#include <vector>

#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace sw {

class FontAtlas;
class Texture;

// Text set in a rectangle: lines break at explicit line breaks and, when wrapping, at spaces before the line
// would pass the rectangle's width (a word longer than a line keeps a line of its own and runs over); the
// block is placed as its alignment says. Positions are in the rectangle's units with y up, so the caller maps
// them as it maps the rectangle.
class TextLayout {
 public:
  struct Settings {
    int font = 0;                // a FontAtlas handle
    float fontSize = 40.0f;      // units per em
    float pixelsPerUnit = 1.0f;  // how large a unit ends up on screen, px: picks the glyphs' raster size
    Rect box;                    // lower-left corner, y up
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;
  };

  struct PlacedGlyph {
    char32_t codepoint = 0;
    Rect rect;                   // lower-left corner, y up
    Rect uv;                     // origin top-left
    Texture* texture = nullptr;  // never null: glyphs with nothing to draw are left out
    bool missing = false;        // drawn as the font's missing-glyph box
  };

  static std::vector<PlacedGlyph> Lay(FontAtlas& atlas, std::string_view utf8, const Settings& settings);
};

}  // namespace sw
