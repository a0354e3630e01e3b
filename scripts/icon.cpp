// Draws the game's icon: a plank over a dark gap, the laser resting on it and an arrow for growing it, on the
// page's blue-grey, everything inside the middle four fifths so that a phone may cut it to any shape.
// Run by scripts/make-icon.
//   icon <output folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

struct Rgb {
  float r, g, b;
};
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

constexpr Rgb kBackground{0.114f, 0.165f, 0.212f};
constexpr Rgb kGap{0.055f, 0.078f, 0.102f};
constexpr Rgb kWood{0.78f, 0.55f, 0.32f};
constexpr Rgb kWoodDark{0.60f, 0.40f, 0.22f};
constexpr Rgb kLaser{1.0f, 0.25f, 0.22f};
constexpr Rgb kArrow{0.50f, 0.82f, 1.0f};

// Signed distances in units of a 100 x 100 drawing, negative inside.
float Box(float x, float y, float cx, float cy, float hx, float hy, float r) {
  const float qx = std::abs(x - cx) - hx + r, qy = std::abs(y - cy) - hy + r;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}
float Segment(float x, float y, float ax, float ay, float bx, float by, float r) {
  const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  const float h = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - dx * h, py - dy * h) - r;
}

Rgb Shade(float x, float y) {
  Rgb c = kBackground;
  auto paint = [&](float distance, Rgb colour) {
    const float cover = std::clamp(0.5f - distance * 3.0f, 0.0f, 1.0f);  // about a third of a unit of smoothing
    c = Mix(c, colour, cover);
  };
  paint(Box(x, y, 50, 74, 40, 14, 3), kGap);
  paint(Box(x, y, 50, 60, 34, 6, 2.5f), kWood);
  for (float line : {56.5f, 63.5f}) paint(Box(x, y, 50, line, 30, 0.5f, 0.5f), kWoodDark);
  paint(Segment(x, y, 50, 92, 50, 61, 1.4f), kLaser);
  paint(std::hypot(x - 50, y - 60) - 3.2f, Mix(kLaser, Rgb{1, 1, 1}, 0.45f));
  paint(Segment(x, y, 50, 44, 50, 18, 3.0f), kArrow);
  paint(Segment(x, y, 50, 16, 38, 28, 3.0f), kArrow);
  paint(Segment(x, y, 50, 16, 62, 28, 3.0f), kArrow);
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icon <output folder>\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  for (int size : {192, 256, 512}) {
    std::vector<uint8_t> pixels(static_cast<size_t>(size * size * 3));
    constexpr int kSamples = 4;  // a side, per pixel
    for (int py = 0; py < size; ++py) {
      for (int px = 0; px < size; ++px) {
        Rgb sum{0, 0, 0};
        for (int sy = 0; sy < kSamples; ++sy) {
          for (int sx = 0; sx < kSamples; ++sx) {
            const float x = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples) * 100.0f / size;
            const float y = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples) * 100.0f / size;
            const Rgb c = Shade(x, y);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
          }
        }
        uint8_t* out = &pixels[static_cast<size_t>((py * size + px) * 3)];
        const float n = kSamples * kSamples;
        out[0] = static_cast<uint8_t>(std::lround(std::clamp(sum.r / n, 0.0f, 1.0f) * 255.0f));
        out[1] = static_cast<uint8_t>(std::lround(std::clamp(sum.g / n, 0.0f, 1.0f) * 255.0f));
        out[2] = static_cast<uint8_t>(std::lround(std::clamp(sum.b / n, 0.0f, 1.0f) * 255.0f));
      }
    }
    const std::string file = (dir / ("sizewise-" + std::to_string(size) + ".png")).string();
    if (stbi_write_png(file.c_str(), size, size, 3, pixels.data(), size * 3) == 0) {
      std::fprintf(stderr, "icon: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
