/*
 * Sets a string as placed glyphs inside a box. Lay decodes the text, splits it into paragraphs at
 * line breaks, and has BreakParagraph cut each into lines using widths from Measure. It then
 * places the block by its alignment and walks each line with a pen, emitting the glyphs that have
 * a texture. The atlas works in pixels and the layout in units, so each atlas measure is divided
 * by pixelsPerUnit.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/ui/FontAtlas.h"
#include "platform/ui/Utf8.h"

namespace sw {

namespace {

// A half-open range of the decoded text; spaces after its last word are outside it and do not
// count in the width.
struct Line {
  size_t begin = 0;
  size_t end = 0;
  float width = 0.0f;  // units
};

// Measures text in units while asking the atlas at raster size: with 2 pixels to a unit, an
// advance of 44 px counts as 22.
class Measure {
 public:
  Measure(FontAtlas& atlas, int font, float pixelsPerEm, float pixelsPerUnit)
      : atlas_(atlas), font_(font), ppem_(pixelsPerEm), ppu_(pixelsPerUnit) {}

  float Advance(char32_t c) {
    const FontAtlas::Glyph glyph = atlas_.GetGlyph(font_, c, ppem_);
    return glyph.advance / ppu_;
  }
  float Kerning(char32_t a, char32_t b) { return atlas_.GetKerning(font_, a, b, ppem_) / ppu_; }

  // Kerning is added only between characters inside the range. The pen in Lay follows the same
  // rule, so it ends where this width says; change both together.
  float Width(const std::u32string& text, size_t begin, size_t end) {
    float width = 0.0f;
    for (size_t i = begin; i < end; ++i) {
      width += Advance(text[i]);
      if (i + 1 < end) width += Kerning(text[i], text[i + 1]);
    }
    return width;
  }

 private:
  FontAtlas& atlas_;
  int font_;
  float ppem_;
  float ppu_;
};

// The lines of one paragraph [begin, end), greedy: as many words as fit.
void BreakParagraph(const std::u32string& text, size_t begin, size_t end, float maxWidth, bool wrap, Measure& measure,
                    std::vector<Line>& lines) {
  size_t lineStart = begin;
  size_t lastWordEnd = begin;
  bool hasWord = false;
  size_t i = begin;
  while (i < end) {
    if (text[i] == U' ') {
      ++i;
      continue;
    }
    size_t wordEnd = i;
    while (wordEnd < end && text[wordEnd] != U' ') ++wordEnd;
    // hasWord keeps a paragraph's first word from pushing an empty line before itself, however
    // long it is. The small tolerance stops rounding from wrapping a line that just fits. In a
    // width of 100, if two words take 90 and three take 140, the line ends after the second and
    // the third starts the next.
    if (wrap && hasWord && measure.Width(text, lineStart, wordEnd) > maxWidth + 1e-3f) {
      lines.push_back({lineStart, lastWordEnd, measure.Width(text, lineStart, lastWordEnd)});
      lineStart = i;
    }
    hasWord = true;
    lastWordEnd = wordEnd;
    i = wordEnd;
  }
  // Runs for an empty paragraph too, giving a line of zero width, so blank lines keep their height
  // and lines is never empty.
  lines.push_back({lineStart, lastWordEnd, measure.Width(text, lineStart, lastWordEnd)});
}

}  // namespace

std::vector<TextLayout::PlacedGlyph> TextLayout::Lay(FontAtlas& atlas, std::string_view utf8,
                                                     const Settings& settings) {
  std::vector<PlacedGlyph> placed;
  // Written as negated comparisons so that NaN is turned away too.
  if (!(settings.fontSize > 0.0f) || !(settings.pixelsPerUnit > 0.0f) || utf8.empty()) return placed;
  const float ppu = settings.pixelsPerUnit;
  const float ppem = settings.fontSize * ppu;
  Measure measure(atlas, settings.font, ppem, ppu);

  std::u32string text = Utf8::Decode(utf8);
  std::erase(text, U'\r');
  std::vector<Line> lines;
  size_t paragraph = 0;
  // Goes one past the last character to close the last paragraph; text ending in a line break
  // therefore gets an empty last line.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == U'\n') {
      BreakParagraph(text, paragraph, i, settings.box.width, settings.wrap, measure, lines);
      paragraph = i + 1;
    }
  }

  const FontAtlas::LineMetrics m = atlas.GetLineMetrics(settings.font, ppem);
  const float ascent = m.ascent / ppu, descent = m.descent / ppu, lineHeight = m.LineHeight() / ppu;
  // Baseline steps between the lines plus one line's own extent: three lines with a line height of
  // 45, ascent 30 and descent -10 give 2 * 45 + 40 = 130.
  const float blockHeight = static_cast<float>(lines.size() - 1) * lineHeight + (ascent - descent);
  const Rect& box = settings.box;
  // Relies on TextAlignment's order, three columns to a row: MiddleRight is 5, so column 2 and row
  // 1.
  const int column = static_cast<int>(settings.alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(settings.alignment) / 3;     // upper, middle, lower
  float top = box.y + box.height;
  if (row == 1) top = box.y + (box.height + blockHeight) * 0.5f;
  if (row == 2) top = box.y + blockHeight;

  float baseline = top - ascent;
  for (const Line& line : lines) {
    float pen = box.x;
    if (column == 1) pen = box.x + (box.width - line.width) * 0.5f;
    if (column == 2) pen = box.x + box.width - line.width;
    for (size_t i = line.begin; i < line.end; ++i) {
      const FontAtlas::Glyph glyph = atlas.GetGlyph(settings.font, text[i], ppem);
      // A glyph without a texture is not emitted but still moves the pen.
      if (glyph.texture != nullptr) {
        const glm::vec2 size = glyph.size / ppu;
        // The atlas offset runs downward from the baseline and y here runs up, hence the
        // subtraction: an offset of -30 px at 2 px a unit puts the top 15 units above.
        const float glyphTop = baseline - glyph.offset.y / ppu;
        placed.push_back({text[i],
                          {pen + glyph.offset.x / ppu, glyphTop - size.y, size.x, size.y},
                          glyph.uv,
                          glyph.texture,
                          glyph.missing});
      }
      pen += glyph.advance / ppu;
      if (i + 1 < line.end) pen += measure.Kerning(text[i], text[i + 1]);
    }
    baseline -= lineHeight;
  }
  return placed;
}

}  // namespace sw
