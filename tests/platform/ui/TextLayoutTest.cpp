/*
 * Checks text layout with the glyph metrics of a real font: line breaking, alignment, kerning and
 * empty input, and then that parsing a template refuses bad fonts and colours. Lay fills in the
 * settings and returns the placed glyphs, from which Lines rebuilds the rows of text and Bounds
 * takes the outer box of the block. Results are compared with expected rows, with another layout
 * or with the atlas, so no test depends on exact glyph positions written down by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/reflect/LoadError.h"
#include "platform/resources/Resources.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/TextLayout.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

using Glyphs = std::vector<TextLayout::PlacedGlyph>;

class TextLayoutTest : public ::testing::Test {
 protected:
  // One pixel per unit keeps the font size of 50 and the box on the same scale.
  Glyphs Lay(const std::string& text, Rect box, TextAlignment alignment = TextAlignment::UpperLeft, bool wrap = true) {
    TextLayout::Settings s;
    s.font = font;
    s.fontSize = 50.0f;
    s.pixelsPerUnit = 1.0f;
    s.box = box;
    s.alignment = alignment;
    s.wrap = wrap;
    return TextLayout::Lay(atlas, text, s);
  }
  // The glyphs' lines, top first, by their baselines.
  static std::vector<std::u32string> Lines(const Glyphs& glyphs) {
    std::vector<std::pair<float, std::u32string>> lines;
    for (const auto& g : glyphs) {
      const float bottom = g.rect.y;
      // Glyph bottoms within one line differ with their shapes, so a glyph joins a line when it is
      // less than 20 units from that line's first glyph. The tolerance has to stay below the
      // distance between two baselines, or lines would merge.
      auto it =
          std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return std::abs(l.first - bottom) < 20; });
      if (it == lines.end()) {
        lines.push_back({bottom, U""});
        it = lines.end() - 1;
      }
      it->second += g.codepoint;
    }
    // Descending, because y grows upwards and the top line has the greatest bottom.
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::u32string> out;
    for (const auto& l : lines) out.push_back(l.second);
    return out;
  }
  static Rect Bounds(const Glyphs& glyphs) {
    // The corners start inverted so that the first glyph sets both. With no glyphs the size comes
    // out hugely negative, so callers must pass text that draws something.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& g : glyphs) {
      lo = glm::min(lo, g.rect.GetMin());
      hi = glm::max(hi, g.rect.GetMax());
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }

  // Has to be declared before font, whose initialiser looks the font up in it.
  FontAtlas atlas{FontAtlas::FontsDir(Resources::DefaultAssetsDir())};
  int font = atlas.GetFont("DejaVuSans-Bold");
};

TEST_F(TextLayoutTest, LinesBreakAtSpacesBeforeTheyPassTheWidthAndAtLineBreaks) {
  struct Case {
    std::string text;
    float width;
    bool wrap;
    std::vector<std::u32string> lines;
  };
  // Spaces place no glyph, so LEVEL COMPLETE! comes back without its gap. Line breaks count even
  // with wrapping off, and a carriage return with a line feed makes one break, not two.
  const std::vector<Case> cases = {
      {"LEVEL COMPLETE!", 1000, true, {U"LEVELCOMPLETE!"}},
      {"LEVEL COMPLETE!", 300, true, {U"LEVEL", U"COMPLETE!"}},
      {"LEVEL COMPLETE!", 300, false, {U"LEVELCOMPLETE!"}},
      {"TRY\nAGAIN", 1000, true, {U"TRY", U"AGAIN"}},
      {"TRY\r\nAGAIN", 1000, false, {U"TRY", U"AGAIN"}},
      {"A B C D E F", 100, true, {U"AB", U"CD", U"EF"}},
      {"SUPERCALIFRAGILISTIC GO", 100, true, {U"SUPERCALIFRAGILISTIC", U"GO"}},  // too long: its own line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
    EXPECT_EQ(Lines(Lay(c.text, {0, 0, c.width, 400}, TextAlignment::UpperLeft, c.wrap)), c.lines);
  }
}

TEST_F(TextLayoutTest, TheBlockSitsInItsRectangleAsItsAlignmentSays) {
  const Rect box{100, 200, 600, 400};
  // Alignment may move the block but not reshape it, so one layout's size serves as the measure
  // for all nine.
  const Rect ref = Bounds(Lay("GO\nGO", box, TextAlignment::UpperLeft));
  for (int i = 0; i < 9; ++i) {
    const auto alignment = static_cast<TextAlignment>(i);
    SCOPED_TRACE(i);
    const Rect r = Bounds(Lay("GO\nGO", box, alignment));
    EXPECT_NEAR(r.width, ref.width, 1e-3f);
    EXPECT_NEAR(r.height, ref.height, 1e-3f);
    // Relies on the enum running row by row from the upper left: value 5 gives column 2 and row 1,
    // the right end of the middle row.
    const int column = i % 3, row = i / 3;
    // The box spans 100 to 700 across, so a block 80 wide would start at 100, 360 or 620.
    const float expectedX[] = {box.x, box.x + (box.width - r.width) * 0.5f, box.x + box.width - r.width};
    const float expectedY[] = {box.y + box.height - r.height, box.y + (box.height - r.height) * 0.5f, box.y};
    // Bounds measures glyph rectangles, which need not fill the space a line takes up, so the
    // edges are matched loosely, with the most room in the bottom row.
    EXPECT_NEAR(r.x, expectedX[column], column == 1 ? 3.0f : 6.0f);
    EXPECT_NEAR(r.y, expectedY[row], row == 2 ? 18.0f : 12.0f);
  }
}

TEST_F(TextLayoutTest, KerningPullsPairsTogether) {
  const Glyphs av = Lay("AV", {0, 0, 1000, 100});
  const Glyphs ah = Lay("AH", {0, 0, 1000, 100});
  ASSERT_EQ(av.size(), 2u);
  ASSERT_EQ(ah.size(), 2u);
  // Taking off the glyph's own offset turns its left edge back into the pen position. Both texts
  // start with the same A, so what separates the two positions is the kerning between A and V.
  const float vLeft = av[1].rect.x - atlas.GetGlyph(font, U'V', 50).offset.x;
  const float hLeft = ah[1].rect.x - atlas.GetGlyph(font, U'H', 50).offset.x;
  EXPECT_NEAR(hLeft - vLeft, -atlas.GetKerning(font, U'A', U'V', 50), 1e-3f);
  // Without this, the check above would also pass if the font gave no kerning at all.
  EXPECT_GT(hLeft - vLeft, 1.0f);
}

TEST_F(TextLayoutTest, EmptyTextOrNoSizeLaysNothing) {
  EXPECT_TRUE(Lay("", {0, 0, 100, 100}).empty());
  EXPECT_TRUE(Lay("   ", {0, 0, 100, 100}).empty());
  // Built by hand because the Lay helper fixes the font size at 50.
  TextLayout::Settings s;
  s.font = font;
  s.fontSize = 0.0f;
  EXPECT_TRUE(TextLayout::Lay(atlas, "GO", s).empty());
}

TEST(UiDataTest, BadFontsAndColoursAreRefusedNamingTheFileAndField) {
  TestWorld world;
  // Puts the components on a child of a canvas. Nothing is cloned, so the errors have to come from
  // parsing alone.
  const auto load = [](const std::string& components) {
    ParseTemplate(
        R"({ "root": { "components": { "Canvas": {} }, "children": [ { "components": )" + components + " } ] } }",
        "panel.json");
  };
  // A good template goes first, so that the refusals below can be put down to the values and not
  // to the wrapping. Colours with three and with four numbers are both accepted.
  EXPECT_NO_THROW(load(R"({ "Text": { "text": "Hi", "font": "DejaVuSans-Bold", "color": [1, 0.5, 0] },
                            "Image": { "color": [0, 0, 0, 0.5] }, "Shadow": { "effectColor": [0, 0, 0, 1] } })"));
  struct Case {
    std::string components;
    std::string field;
  };
  const std::vector<Case> cases = {
      {R"({ "Text": { "font": "NoSuchFont" } })", "Text.font"},
      {R"({ "Text": { "font": "../fonts/DejaVuSans" } })", "Text.font"},
      {R"({ "Text": { "font": "" } })", "Text.font"},
      {R"({ "Text": { "color": [255, 128, 0] } })", "Text.color"},
      {R"({ "Image": { "color": [1, 1, 1, -0.5] } })", "Image.color"},
      {R"({ "Shadow": { "effectColor": [0, 0, 2] } })", "Shadow.effectColor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.components);
    try {
      load(c.components);
      // FAIL returns from the whole test, so the first case that loads also ends the loop.
      FAIL() << "loaded";
    } catch (const LoadError& error) {
      const std::string what = error.what();
      EXPECT_EQ(error.GetFile(), "panel.json");
      // Searched for rather than compared whole, since only the component and field part of the
      // path is given in the case.
      EXPECT_NE(error.GetPath().find(c.field), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace sw::test
