// Lays screenshots out as one contact sheet: each picture shrunk to a tile, in rows, numbered from 0.
// Run by scripts/make-contact-sheet.
//   contact_sheet <output.png> <columns> <tile width> <picture.png>...
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_easy_font.h>
#include <stb/stb_image_write.h>

namespace {

// Also the margin round the sheet's edge.
constexpr int kGap = 4;  // px between tiles
constexpr unsigned char kPaper[3] = {24, 28, 34};

// Pixels are stored row by row from the top, three bytes each, with no padding between rows.
struct Sheet {
  int width, height;
  std::vector<unsigned char> rgb;
  void Fill(int x0, int y0, int x1, int y1, const unsigned char c[3]) {
    // The end edges are exclusive, and the rectangle is clipped to the sheet, so one partly or
    // wholly outside is harmless.
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
      for (int x = std::max(0, x0); x < std::min(width, x1); ++x) std::copy(c, c + 3, &rgb[(y * width + x) * 3]);
    }
  }
};

// Box filter: each tile pixel is the mean of the picture's pixels under it.
void Shrink(const unsigned char* src, int sw, int sh, Sheet& sheet, int ox, int oy, int tw, int th) {
  for (int y = 0; y < th; ++y) {
    // From 1080 rows to 180, tile row 1 averages source rows 6 to 11. When enlarging, the span can
    // come out empty (100 rows to 180 gives 0 to 0 for row 0); the max keeps one row in it, or the
    // mean would divide by zero.
    const int y0 = y * sh / th, y1 = std::max(y0 + 1, (y + 1) * sh / th);
    for (int x = 0; x < tw; ++x) {
      const int x0 = x * sw / tw, x1 = std::max(x0 + 1, (x + 1) * sw / tw);
      long sum[3] = {0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          for (int c = 0; c < 3; ++c) sum[c] += src[(sy * sw + sx) * 3 + c];
        }
      }
      const long n = static_cast<long>(y1 - y0) * (x1 - x0);
      for (int c = 0; c < 3; ++c)
        sheet.rgb[((oy + y) * sheet.width + ox + x) * 3 + c] = static_cast<unsigned char>(sum[c] / n);
    }
  }
}

// The tile's number, drawn twice the font's size, white on a dark plate.
void Label(Sheet& sheet, int ox, int oy, const std::string& text) {
  static const unsigned char kPlate[3] = {0, 0, 0};
  static const unsigned char kInk[3] = {255, 255, 255};
  const int scale = 2;
  // The text is 7 * 2 = 14 px high with a 3 px margin on each side, so the plate is 20 px high.
  sheet.Fill(ox, oy, ox + stb_easy_font_width(const_cast<char*>(text.c_str())) * scale + 6, oy + 7 * scale + 6, kPlate);
  // A quad takes 64 bytes, so this holds 64 of them.
  std::vector<char> quads(4096);
  const int count =
      stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), nullptr, quads.data(), static_cast<int>(quads.size()));
  const float* v = reinterpret_cast<const float*>(quads.data());
  for (int q = 0; q < count; ++q, v += 16) {  // four vertices of x, y, z, colour
    // Floats 0 and 1 are the first vertex's x and y, 8 and 9 the third's: opposite corners of the
    // quad.
    sheet.Fill(ox + 3 + static_cast<int>(v[0]) * scale, oy + 3 + static_cast<int>(v[1]) * scale,
               ox + 3 + static_cast<int>(v[8]) * scale, oy + 3 + static_cast<int>(v[9]) * scale, kInk);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: contact_sheet <output.png> <columns> <tile width> <picture.png>...\n");
    return 2;
  }
  // atoi gives 0 for text that is not a number, which the check below turns away.
  const int columns = std::atoi(argv[2]);
  const int tileWidth = std::atoi(argv[3]);
  const int count = argc - 4;
  if (columns <= 0 || tileWidth <= 0) {
    std::fprintf(stderr, "contact_sheet: columns and tile width must be positive\n");
    return 2;
  }
  int tileHeight = 0;
  std::vector<std::vector<unsigned char>> pictures;
  std::vector<int> widths, heights;
  for (int i = 0; i < count; ++i) {
    int w = 0, h = 0, channels = 0;
    // The last argument asks for three channels whatever the file has, matching the sheet's
    // layout.
    unsigned char* data = stbi_load(argv[4 + i], &w, &h, &channels, 3);
    if (data == nullptr) {
      std::fprintf(stderr, "contact_sheet: cannot read %s: %s\n", argv[4 + i], stbi_failure_reason());
      return 1;
    }
    pictures.emplace_back(data, data + static_cast<size_t>(w) * h * 3);
    stbi_image_free(data);
    widths.push_back(w);
    heights.push_back(h);
    // A 1920 x 1080 picture at tile width 320 is 180 high. The tallest tile sets the height of
    // every row.
    tileHeight = std::max(tileHeight, h * tileWidth / w);
  }
  // Rounds up: 7 pictures in 3 columns need 3 rows.
  const int rows = (count + columns - 1) / columns;
  // Three columns of 320 px make 4 + 3 * 324 = 976 px.
  Sheet sheet{kGap + columns * (tileWidth + kGap), kGap + rows * (tileHeight + kGap), {}};
  sheet.rgb.resize(static_cast<size_t>(sheet.width) * sheet.height * 3);
  sheet.Fill(0, 0, sheet.width, sheet.height, kPaper);
  for (int i = 0; i < count; ++i) {
    // Picture 4 in 3 columns falls in column 1, row 1; with 320 x 180 tiles its corner is at 328,
    // 188.
    const int ox = kGap + (i % columns) * (tileWidth + kGap), oy = kGap + (i / columns) * (tileHeight + kGap);
    Shrink(pictures[i].data(), widths[i], heights[i], sheet, ox, oy, tileWidth, heights[i] * tileWidth / widths[i]);
    // The 20 is the plate height set in Label and must change with it.
    Label(sheet, ox, oy + heights[i] * tileWidth / widths[i] - 20, std::to_string(i));  // bottom left, off the UI
  }
  if (stbi_write_png(argv[1], sheet.width, sheet.height, 3, sheet.rgb.data(), sheet.width * 3) == 0) {
    std::fprintf(stderr, "contact_sheet: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
