/*
 * Checks UTF-8 decoding and a glyph atlas that rasters TrueType fonts onto shared texture pages.
 * Tests ask the atlas for a font by name and pass the integer handle they get back to the glyph,
 * metric and kerning calls. A glyph gets its place on a page when it is requested, while its
 * pixels wait for Flush, which the packing test observes through a page's revision number. The
 * failure test works in a temporary directory; the other atlas tests load the shipped fonts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Utf8.h"
#include "tests/support/TempDir.h"

namespace sw::test {
namespace {

std::filesystem::path ShippedFonts() { return FontAtlas::FontsDir(Resources::DefaultAssetsDir()); }

TEST(Utf8Test, DecodesEveryLengthAndReplacesWhatIsMalformed) {
  struct Case {
    std::string name;
    std::string bytes;
    std::u32string expected;
  };
  // Malformed input yields one U+FFFD per byte, not per sequence: the cut-off E1 BB gives two. The
  // stray continuation bytes are split into two literals because a hex escape swallows every hex
  // digit after it, so the b would join \x80.
  const std::vector<Case> cases = {
      {"ascii", "GROW", U"GROW"},
      {"two bytes", "\xC6\xB0", U"\u01B0"},               // ư
      {"three bytes", "\xE1\xBB\x9D", U"\u1EDD"},         // ờ
      {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},  // an emoji
      {"combining mark kept", "o\xCC\x80", U"o\u0300"},   // o + combining grave
      {"stray continuation",
       "a\x80"
       "b",
       U"a\uFFFD"
       "b"},  // one byte, one replacement
      {"cut-off tail", "a\xE1\xBB", U"a\uFFFD\uFFFD"},
      {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8::Decode(c.bytes), c.expected);
  }
}

TEST(FontAtlasTest, AFontThatCannotBeLoadedIsAnErrorNamingItsFile) {
  TempDir dir;
  // The temporary stream is destroyed at the end of this statement, so the text is on disk before
  // GetFont reads it.
  std::ofstream(dir.GetPath() / "Broken.ttf") << "not a font at all";
  FontAtlas atlas(dir.GetPath());
  try {
    atlas.GetFont("Missing");
    FAIL() << "a missing font loaded";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find((dir.GetPath() / "Missing.ttf").string()), std::string::npos)
        << error.what();
  }
  try {
    atlas.GetFont("Broken");
    FAIL() << "a text file loaded as a font";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("Broken.ttf: not a TrueType font"), std::string::npos) << error.what();
  }
  // A name that holds a path or is empty is a caller's mistake, reported as invalid_argument. That
  // type does not derive from runtime_error, so handlers for load failures will not catch it.
  EXPECT_THROW(atlas.GetFont("../fonts/DejaVuSans"), std::invalid_argument);
  EXPECT_THROW(atlas.GetFont(""), std::invalid_argument);
}

TEST(FontAtlasTest, GlyphsScaleFromTheirRasterAndCarryTheFontsMetrics) {
  FontAtlas atlas(ShippedFonts());
  const int regular = atlas.GetFont("DejaVuSans");
  EXPECT_EQ(atlas.GetFont("DejaVuSans"), regular) << "loaded once";
  const int bold = atlas.GetFont("DejaVuSans-Bold");
  EXPECT_NE(bold, regular);

  const FontAtlas::Glyph small = atlas.GetGlyph(regular, U'H', 32.0f);
  const FontAtlas::Glyph large = atlas.GetGlyph(regular, U'H', 128.0f);
  EXPECT_NEAR(large.advance, small.advance * 4.0f, 1e-3f);
  // Both are drawn from their own raster (32 and 128 px) with two texels of padding.
  EXPECT_NEAR(large.size.y - 2.0f, (small.size.y - 2.0f) * 4.0f, 4.0f);
  // Offsets run downwards from the baseline, so the top edge is negative and size.y + offset.y is
  // the bottom edge.
  EXPECT_LT(large.offset.y, 0.0f) << "an H stands above the baseline";
  EXPECT_NEAR(large.size.y + large.offset.y, 1.0f, 1.5f) << "and sits on it, with a texel of padding";
  EXPECT_GT(atlas.GetGlyph(bold, U'H', 64.0f).advance, atlas.GetGlyph(regular, U'H', 64.0f).advance);

  // A space has an advance but no texture, so drawing code must test the pointer. That differs
  // from a missing glyph, which is flagged.
  const FontAtlas::Glyph space = atlas.GetGlyph(regular, U' ', 64.0f);
  EXPECT_EQ(space.texture, nullptr);
  EXPECT_GT(space.advance, 0.0f);
  EXPECT_FALSE(space.missing);
  EXPECT_TRUE(atlas.GetGlyph(regular, U'\u4F60', 64.0f).missing);

  const FontAtlas::LineMetrics m = atlas.GetLineMetrics(regular, 100.0f);
  EXPECT_GT(m.ascent, 80.0f);
  EXPECT_LT(m.descent, -10.0f);
  EXPECT_GT(m.LineHeight(), m.ascent);
  EXPECT_LT(atlas.GetKerning(regular, U'A', U'V', 100.0f), 0.0f) << "A and V tuck together";
  EXPECT_EQ(atlas.GetKerning(regular, U'H', U'H', 100.0f), 0.0f);
}

TEST(FontAtlasTest, GlyphsPackWithoutOverlapOntoAsManyPagesAsTheyNeed) {
  FontAtlas atlas(ShippedFonts());
  const int font = atlas.GetFont("DejaVuSans-Bold");
  std::u32string text;
  // Starts after the space, which has no texture and would fail the assertion below.
  for (char32_t c = U'!'; c <= U'~'; ++c) text += c;
  text += U"ĂÂĐÊÔƠƯăâđêôơưạảấầẩẫậắằẳẵặẹẻẽếềểễệỉịọỏốồổỗộớờởỡợụủứừửữựỳỵỷỹ";
  struct Placed {
    const Texture* page;
    Rect uv;
  };
  std::vector<Placed> placed;
  // Each letter and size pair must own its rectangle. A letter repeated in the text would come
  // back with the same one and count as an overlap.
  for (const float size : {20.0f, 60.0f, 120.0f}) {
    for (const char32_t c : text) {
      const FontAtlas::Glyph g = atlas.GetGlyph(font, c, size);
      ASSERT_NE(g.texture, nullptr);
      placed.push_back({g.texture, g.uv});
    }
  }
  EXPECT_GE(atlas.GetPageCount(), 2) << "the large glyphs fill more than a page";
  for (size_t i = 0; i < placed.size(); ++i) {
    const Rect& a = placed[i].uv;
    EXPECT_TRUE(a.x >= 0.0f && a.y >= 0.0f && a.x + a.width <= 1.0f && a.y + a.height <= 1.0f);
    for (size_t j = i + 1; j < placed.size(); ++j) {
      const Rect& b = placed[j].uv;
      // Rectangles are apart when they lie on different pages or one ends before the other begins
      // on either axis. Touching edges are allowed.
      const bool apart = placed[i].page != placed[j].page || a.x + a.width <= b.x || b.x + b.width <= a.x ||
                         a.y + a.height <= b.y || b.y + b.height <= a.y;
      ASSERT_TRUE(apart) << "glyphs " << i << " and " << j << " overlap";
    }
  }

  // Pixels reach the pages on Flush, and only then.
  const Texture& first = atlas.GetPage(0);
  const uint32_t revision = first.GetRevision();
  atlas.Flush();
  EXPECT_GT(first.GetRevision(), revision);
  atlas.Flush();
  const uint32_t flushed = first.GetRevision();
  // The loop above already placed this letter at 60, so the request leaves nothing to upload.
  atlas.GetGlyph(font, U'A', 60.0f);
  atlas.Flush();
  EXPECT_EQ(first.GetRevision(), flushed) << "a glyph met before costs no upload";
}

}  // namespace
}  // namespace sw::test
