// Draws the hand cursor's pictures: for each hand type a finger-lifted and a finger-pressed picture of a right
// hand pointing up, with the fingertip's texel written beside each as its pivot. Run by scripts/make-hand-sprites.
//   hand_sprites <output folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

constexpr int kWidth = 220;             // px
constexpr int kHeight = 286;            // px
constexpr float kScale = 2.2f;          // px per drawing unit; the drawing is 100 x 130 units
constexpr float kOuterLine = 3.2f;      // px, round the whole hand
constexpr float kInnerLine = 2.0f;      // px, round each part
const float kTip[2] = {42.0f, 119.0f};  // units: the finger pad that touches the screen

struct Vec {
  float x, y;
};
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator*(Vec a, float s) { return {a.x * s, a.y * s}; }
float Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
float Length(Vec a) { return std::sqrt(Dot(a, a)); }

struct Rgb {
  float r, g, b;
};
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Shade(Rgb c, float s) { return {c.r * s, c.g * s, c.b * s}; }

// Signed distances, in units, negative inside.
float Capsule(Vec p, Vec a, Vec b, float r) {
  const Vec pa = p - a, ba = b - a;
  const float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
  return Length(pa - ba * h) - r;
}
float RoundBox(Vec p, Vec centre, Vec half, float r) {
  const Vec q{std::abs(p.x - centre.x) - half.x + r, std::abs(p.y - centre.y) - half.y + r};
  const Vec outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

struct Part {
  enum Kind { kCapsule, kBox } kind;
  Vec a, b;  // capsule ends, or box centre and half size
  float r;
  Rgb fill;
  bool shaded;

  float Distance(Vec p) const { return kind == kCapsule ? Capsule(p, a, b, r) : RoundBox(p, a, b, r); }
};

struct HandType {
  Rgb skin, line, cuff;
  bool nail;
};

// Back to front. Pressing, the hand comes down toward the screen about the fixed fingertip: it looks a little
// smaller and the finger shorter, since the knuckles draw nearer the tip.
std::vector<Part> HandParts(const HandType& type, bool pressed) {
  const Vec tip{kTip[0], kTip[1]};
  const float shrink = pressed ? 0.9f : 1.0f;
  const float lift = pressed ? 20.0f : 0.0f;  // units the knuckles move toward the tip
  auto at = [&](float x, float y) { return tip + (Vec{x, y + lift} - tip) * shrink; };
  auto size = [&](float s) { return s * shrink; };
  const Rgb nail = Mix(type.skin, Rgb{1.0f, 1.0f, 1.0f}, 0.45f);
  std::vector<Part> parts = {
      {Part::kCapsule, at(80, 50), at(82, 58), size(7.5f), type.skin, true},         // little finger, curled
      {Part::kCapsule, at(70, 55), at(71, 63), size(8.5f), type.skin, true},         // ring finger
      {Part::kCapsule, at(58, 57), at(58, 66), size(9.0f), type.skin, true},         // middle finger
      {Part::kBox, at(57, 38), Vec{size(24), size(24)}, size(13), type.skin, true},  // palm
      {Part::kCapsule, at(35, 30), at(25, 50), size(8.5f), type.skin, true},         // thumb
      // The finger ends at the tip whatever the pose.
      {Part::kCapsule, at(42, 50), Vec{tip.x, tip.y - 9.5f + 2.5f}, 9.5f, type.skin, true},  // index finger
      {Part::kBox, at(58, 4), Vec{size(26), size(12)}, size(5), type.cuff, false},           // sleeve
  };
  if (type.nail) parts.push_back({Part::kBox, Vec{tip.x, tip.y - 9.0f}, Vec{5.5f, 6.0f}, 5.0f, nail, false});
  return parts;
}

struct Pixel {
  float r = 0, g = 0, b = 0, a = 0;  // premultiplied
  void Over(Rgb c, float coverage) {
    r = c.r * coverage + r * (1.0f - coverage);
    g = c.g * coverage + g * (1.0f - coverage);
    b = c.b * coverage + b * (1.0f - coverage);
    a = coverage + a * (1.0f - coverage);
  }
};

float Coverage(float distancePx) { return std::clamp(0.5f - distancePx, 0.0f, 1.0f); }

std::vector<uint8_t> Draw(const HandType& type, bool pressed) {
  const std::vector<Part> parts = HandParts(type, pressed);
  const float tint = pressed ? 0.88f : 1.0f;
  std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4, 0);
  for (int row = 0; row < kHeight; ++row) {
    for (int col = 0; col < kWidth; ++col) {
      const Vec p{(static_cast<float>(col) + 0.5f) / kScale, (static_cast<float>(kHeight - row) - 0.5f) / kScale};
      float silhouette = 1e9f;
      for (const Part& part : parts) silhouette = std::min(silhouette, part.Distance(p));
      Pixel px;
      px.Over(type.line, Coverage(silhouette * kScale - kOuterLine));
      for (const Part& part : parts) {
        const float d = part.Distance(p) * kScale;
        px.Over(type.line, Coverage(d - kInnerLine));
        // A little darker toward each part's rim, for some roundness.
        const float depth = std::clamp(-d / 14.0f, 0.0f, 1.0f);
        const Rgb fill = part.shaded ? Shade(part.fill, 0.86f + 0.14f * depth) : part.fill;
        px.Over(Shade(fill, tint), Coverage(d));
      }
      uint8_t* out = &rgba[(static_cast<size_t>(row) * kWidth + col) * 4];
      const float a = px.a;
      const auto channel = [&](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(a > 0.0f ? v / a : 0.0f, 0.0f, 1.0f) * 255.0f));
      };
      out[0] = channel(px.r);
      out[1] = channel(px.g);
      out[2] = channel(px.b);
      out[3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
    }
  }
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: hand_sprites <output folder>\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  const HandType types[] = {
      {{1.00f, 0.82f, 0.68f}, {0.32f, 0.17f, 0.10f}, {0.20f, 0.48f, 0.90f}, true},   // light skin, blue sleeve
      {{0.62f, 0.40f, 0.26f}, {0.17f, 0.08f, 0.04f}, {0.96f, 0.56f, 0.16f}, true},   // dark skin, orange sleeve
      {{0.98f, 0.98f, 0.98f}, {0.10f, 0.10f, 0.12f}, {0.78f, 0.80f, 0.86f}, false},  // white glove
  };
  for (int t = 0; t < 3; ++t) {
    for (const bool pressed : {false, true}) {
      const std::string name = "hand" + std::to_string(t + 1) + (pressed ? "_down" : "_up");
      const std::vector<uint8_t> rgba = Draw(types[t], pressed);
      const std::string png = (out / (name + ".png")).string();
      if (stbi_write_png(png.c_str(), kWidth, kHeight, 4, rgba.data(), kWidth * 4) == 0) {
        std::fprintf(stderr, "hand_sprites: cannot write %s\n", png.c_str());
        return 1;
      }
      std::ofstream meta(out / (name + ".json"));
      meta << "{ \"pivot\": [" << kTip[0] * kScale << ", " << kTip[1] * kScale << "] }\n";
      if (!meta) {
        std::fprintf(stderr, "hand_sprites: cannot write the pivot of %s\n", name.c_str());
        return 1;
      }
    }
  }
  return 0;
}
