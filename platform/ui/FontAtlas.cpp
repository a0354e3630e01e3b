/*
 * Loads TrueType fonts through stb_truetype and turns glyphs into textured quads, rasterising a
 * given font, raster size and glyph once and keeping the result on shared pages. Callers take a
 * handle from GetFont and pass it to the metric and glyph calls. GetGlyph chooses a raster size,
 * has Impl::Ensure find or pack the bitmap, then scales its placement to the size asked for.
 * Ensure writes into the page's pixels and sets its dirty flag, and Flush turns that flag into a
 * change mark on the texture, so Flush has to follow the glyph calls of a frame.
 */
#include "platform/ui/FontAtlas.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include <stb/stb_truetype.h>

#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"

namespace sw {

namespace {

constexpr int kPadding = 1;  // transparent texels kept around a glyph in its quad, so filtering fades its edge
constexpr int kGap = 1;      // more texels between neighbours on a page

// info holds a pointer into data, so a copied Font would go on reading the original's bytes.
// Moving is fine, which is also what happens when the fonts vector grows.
struct Font {
  std::string name;
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
};

// Where a rasterised glyph sits on a page, in raster pixels.
struct Packed {
  int page = -1;  // -1: nothing to draw
  int x = 0, y = 0, width = 0, height = 0;
  float left = 0.0f, top = 0.0f;  // the padded bitmap's corner from the pen, y down
};

// A row of glyphs on a page: y is its top and x the first free column. Rows fill from left to
// right and no space is given back.
struct Shelf {
  int y = 0;
  int height = 0;
  int x = 0;
};

struct Page {
  std::unique_ptr<Texture> texture;  // WhiteAlpha: the glyphs' coverage, one byte a texel, written in place
  std::vector<Shelf> shelves;
  bool dirty = false;
};

// Packs the three values into separate bits: the glyph in the low 32, the raster size in the next
// 8, the font above them. The largest raster size, 128, fits in those 8 bits; a size over 255
// would run into the font's bits.
uint64_t Key(int font, int raster, int glyph) {
  return (static_cast<uint64_t>(font) << 40) | (static_cast<uint64_t>(raster) << 32) | static_cast<uint32_t>(glyph);
}

// The smallest raster size that is not below the request, so bitmaps are normally scaled down: 20
// gives 32, 33 gives 64. Above 128 the largest is used and scaled up. The loop relies on
// kRasterSizes being in ascending order.
int RasterFor(float pixelsPerEm) {
  for (const int size : FontAtlas::kRasterSizes) {
    if (pixelsPerEm <= static_cast<float>(size)) return size;
  }
  return FontAtlas::kRasterSizes.back();
}

}  // namespace

struct FontAtlas::Impl {
  std::vector<Font> fonts;
  std::unordered_map<std::string, int> byName;
  // Entries are never removed. Glyphs without pixels are stored too, with page -1, so a space is
  // looked into only once.
  std::unordered_map<uint64_t, Packed> glyphs;
  // The vector may reallocate as pages open, but each Texture sits behind a unique_ptr, so the
  // pointers handed out in Glyph stay valid as long as the atlas.
  std::vector<Page> pages;

  const Font& At(int font) const {
    if (font < 0 || font >= static_cast<int>(fonts.size())) throw std::out_of_range("no such font handle");
    return fonts[static_cast<size_t>(font)];
  }

  // A free spot of the size, on a shelf of a similar height, opening a shelf or a page when none has room.
  glm::ivec2 Allocate(int width, int height, int& pageIndex) {
    const int w = width + kGap, h = height + kGap;
    // Checked before the search, because a new page's first shelf is opened without testing that
    // the glyph fits.
    if (w > kPageSize || h > kPageSize) throw std::length_error("a glyph larger than a font atlas page");
    for (size_t p = 0; p < pages.size(); ++p) {
      Page& page = pages[p];
      for (Shelf& shelf : page.shelves) {
        // The upper limit keeps small glyphs from wasting tall shelves: for h = 30 a shelf of 30
        // to 40 texels will do, a taller one is passed over.
        if (shelf.height >= h && shelf.height <= h + h / 3 && shelf.x + w <= kPageSize) {
          pageIndex = static_cast<int>(p);
          shelf.x += w;
          return {shelf.x - w, shelf.y};
        }
      }
      // Shelves are stacked downwards in the order they are added, so the last one's bottom edge
      // is where the free part of the page starts.
      const int top = page.shelves.empty() ? 0 : page.shelves.back().y + page.shelves.back().height;
      if (top + h <= kPageSize) {
        page.shelves.push_back({top, h, w});
        pageIndex = static_cast<int>(p);
        return {0, top};
      }
    }
    Page& page = pages.emplace_back();
    page.texture = std::make_unique<Texture>("font atlas " + std::to_string(pages.size() - 1), kPageSize, kPageSize,
                                             TextureFormat::WhiteAlpha);
    page.shelves.push_back({0, h, w});
    pageIndex = static_cast<int>(pages.size() - 1);
    return {0, 0};
  }

  // Returns the cached placement or rasterises the glyph now. The reference stays good while more
  // glyphs are added, since an unordered_map does not move its elements. If Allocate throws,
  // nothing is cached and the next call tries again.
  const Packed& Ensure(int font, int raster, int glyph) {
    const uint64_t key = Key(font, raster, glyph);
    if (const auto it = glyphs.find(key); it != glyphs.end()) return it->second;

    const stbtt_fontinfo& info = At(font).info;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(raster));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    Packed packed;
    // stb's box is relative to the pen with y down, so y0 is usually negative. A box from (2, -20)
    // to (14, 0) packs as 14 by 22 texels with left = 1 and top = -21, one texel of padding on
    // each side.
    if (x1 > x0 && y1 > y0 && !stbtt_IsGlyphEmpty(&info, glyph)) {
      packed.width = x1 - x0 + 2 * kPadding;
      packed.height = y1 - y0 + 2 * kPadding;
      const glm::ivec2 at = Allocate(packed.width, packed.height, packed.page);
      packed.x = at.x;
      packed.y = at.y;
      packed.left = static_cast<float>(x0 - kPadding);
      packed.top = static_cast<float>(y0 - kPadding);
      Page& page = pages[static_cast<size_t>(packed.page)];
      // The first texel inside the padding; the padding itself is not written here.
      unsigned char* corner = page.texture->EditPixels() + static_cast<size_t>(at.y + kPadding) * kPageSize +
                              static_cast<size_t>(at.x + kPadding);
      // The stride is the page's width, so each bitmap row lands one page row below the last.
      stbtt_MakeGlyphBitmap(&info, corner, x1 - x0, y1 - y0, kPageSize, scale, scale, glyph);
      page.dirty = true;
    }
    return glyphs.emplace(key, packed).first->second;
  }
};

FontAtlas::FontAtlas(std::filesystem::path fontsDir)
    : fontsDir_(std::move(fontsDir)), impl_(std::make_unique<Impl>()) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
FontAtlas::~FontAtlas() = default;

// A font is registered only once it has been read and parsed, so a failed load leaves no handle
// behind and a later call reads the file again.
int FontAtlas::GetFont(const std::string& name) {
  if (const auto it = impl_->byName.find(name); it != impl_->byName.end()) return it->second;
  if (name.empty() || !Resources::IsSafeName(name)) {
    throw std::invalid_argument("\"" + name + "\" is not a font name (letters, digits, '_', '-', '.', '/')");
  }
  const std::filesystem::path path = FontPath(fontsDir_, name);
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  // The stream was opened at its end, so the position is the file's size; -1 marks a file that did
  // not open.
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  Font font;
  font.name = name;
  font.data.resize(size > 0 ? static_cast<size_t>(size) : 0);
  if (size < 0 || !in.seekg(0) || !in.read(reinterpret_cast<char*>(font.data.data()), size)) {
    throw std::runtime_error(path.string() + ": cannot read the font \"" + name + "\"");
  }
  // Data shorter than 12 bytes, an empty file included, is turned away before stb reads from it,
  // as stb is given no length.
  const int offset = font.data.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(font.data.data(), 0);
  if (offset < 0 || stbtt_InitFont(&font.info, font.data.data(), offset) == 0) {
    throw std::runtime_error(path.string() + ": not a TrueType font");
  }
  impl_->fonts.push_back(std::move(font));
  // The info points into the data, which moved along with it: a vector keeps its buffer when moved.
  const int handle = static_cast<int>(impl_->fonts.size() - 1);
  impl_->byName.emplace(name, handle);
  return handle;
}

// Font units are scaled so that one em becomes pixelsPerEm. With 2048 units to the em and 32 px
// the scale is 1/64, and an ascent of 1900 units comes to about 29.7 px.
FontAtlas::LineMetrics FontAtlas::GetLineMetrics(int font, float pixelsPerEm) const {
  const stbtt_fontinfo& info = impl_->At(font).info;
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, pixelsPerEm);
  return {static_cast<float>(ascent) * scale, static_cast<float>(descent) * scale, static_cast<float>(lineGap) * scale};
}

// Glyph index 0 is TrueType's missing glyph, so any other index means the font covers the code
// point.
bool FontAtlas::HasGlyph(int font, char32_t codepoint) const {
  return stbtt_FindGlyphIndex(&impl_->At(font).info, static_cast<int>(codepoint)) != 0;
}

FontAtlas::Glyph FontAtlas::GetGlyph(int font, char32_t codepoint, float pixelsPerEm) {
  const stbtt_fontinfo& info = impl_->At(font).info;
  const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);

  Glyph glyph;
  glyph.missing = index == 0;
  // Taken from the font at the exact size asked for, not from the raster size, so text widths do
  // not jump where the raster size changes.
  glyph.advance = static_cast<float>(advance) * stbtt_ScaleForMappingEmToPixels(&info, pixelsPerEm);
  // Written as a negation so that NaN is caught along with zero and negative sizes. The glyph
  // returned has no texture.
  if (!(pixelsPerEm > 0.0f)) return glyph;
  const int raster = RasterFor(pixelsPerEm);
  const Packed& packed = impl_->Ensure(font, raster, index);
  if (packed.page < 0) return glyph;
  // From raster pixels to requested ones: at 48 px the raster size is 64 and k is 0.75, so a
  // packed bitmap of 20 by 30 is drawn as 15 by 22.5. The uv rectangle stays in page fractions and
  // needs no k.
  const float k = pixelsPerEm / static_cast<float>(raster);
  const float page = static_cast<float>(kPageSize);
  glyph.texture = impl_->pages[static_cast<size_t>(packed.page)].texture.get();
  glyph.uv = {static_cast<float>(packed.x) / page, static_cast<float>(packed.y) / page,
              static_cast<float>(packed.width) / page, static_cast<float>(packed.height) / page};
  glyph.offset = glm::vec2(packed.left, packed.top) * k;
  glyph.size = glm::vec2(static_cast<float>(packed.width), static_cast<float>(packed.height)) * k;
  return glyph;
}

float FontAtlas::GetKerning(int font, char32_t left, char32_t right, float pixelsPerEm) const {
  const stbtt_fontinfo& info = impl_->At(font).info;
  const int a = stbtt_FindGlyphIndex(&info, static_cast<int>(left));
  const int b = stbtt_FindGlyphIndex(&info, static_cast<int>(right));
  // A pair with a missing glyph gets no kerning.
  if (a == 0 || b == 0) return 0.0f;
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&info, a, b)) *
         stbtt_ScaleForMappingEmToPixels(&info, pixelsPerEm);
}

// However many glyphs a page received, it is marked once. Glyphs packed after this call wait for
// the next one.
void FontAtlas::Flush() {
  for (Page& page : impl_->pages) {
    if (!page.dirty) continue;
    page.texture->MarkChanged();
    page.dirty = false;
  }
}

int FontAtlas::GetPageCount() const { return static_cast<int>(impl_->pages.size()); }

const Texture& FontAtlas::GetPage(int index) const {
  if (index < 0 || index >= GetPageCount()) throw std::out_of_range("no font atlas page " + std::to_string(index));
  return *impl_->pages[static_cast<size_t>(index)].texture;
}

}  // namespace sw
