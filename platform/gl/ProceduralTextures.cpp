/*
 * Paints material patterns texel by texel from hashed value noise, with no stored images and the
 * same result on each run. Hash gives lattice values, Noise blends them into a wrapping field, and
 * Grain and the pattern functions layer that into colour multipliers around 1. Generate picks a
 * pattern, divides by kGain and packs bytes; GenerateMottle packs plain grey noise. The seeds are
 * fixed, so changing one changes the look of that layer.
 */
#include "platform/gl/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec3.hpp>

namespace sw {

namespace {

// Mixes in unsigned arithmetic, where overflow wraps by definition. The low 24 bits fit a float
// exactly and map to 0 to 1, both ends included.
float Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

// Value noise with `cellsX` by `cellsY` cells across the unit square, wrapping at its edges.
float Noise(float u, float v, int cellsX, int cellsY, int seed) {
  const float x = u * static_cast<float>(cellsX), y = v * static_cast<float>(cellsY);
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // The second modulo handles negative input, which warped coordinates produce: with 4 cells, u =
  // -0.1 gives x0 = -1, then cell 3, whose right neighbour is 0.
  const int xa = ((x0 % cellsX) + cellsX) % cellsX, ya = ((y0 % cellsY) + cellsY) % cellsY;
  const int xb = xa + 1 == cellsX ? 0 : xa + 1, yb = ya + 1 == cellsY ? 0 : ya + 1;
  // Eased weights have zero slope at cell borders, so the lattice does not show as creases.
  const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
  const float a = Hash(xa, ya, seed);
  const float b = Hash(xb, ya, seed);
  const float c = Hash(xa, yb, seed);
  const float d = Hash(xb, yb, seed);
  return glm::mix(glm::mix(a, b, sx), glm::mix(c, d, sx), sy);
}

// The edges may be given in falling order for a ramp that goes down: Smooth(1.0, 0.94, 0.97) is
// 0.5. They must differ, as their difference is the divisor.
float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Grain lines along v across `lines` growth rings; 1 between lines, darker on them.
glm::vec3 Grain(float u, float v, float lines, int seed) {
  // The warp moves the rings by at most 0.15 of u. It wraps like the noise it is made of, so a
  // whole number of `lines` keeps the pattern seamless in u.
  const float warp = (Noise(u, v, 4, 2, seed) - 0.5f) * 0.22f + (Noise(u, v, 8, 3, seed + 1) - 0.5f) * 0.08f;
  const float ring = 0.5f + 0.5f * std::sin(glm::two_pi<float>() * lines * (u + warp));
  // The high power thins the sine into narrow lines: a ring of 0.5 drops to about 0.004 while 1
  // stays 1.
  const float line = std::pow(ring, 8.0f);
  const float fibre = Noise(u, v, 96, 6, seed + 2);
  const float tone = Noise(u, v, 2, 1, seed + 3);
  const float value = 1.0f - 0.30f * line - 0.10f * fibre + 0.08f * (tone - 0.5f);
  return {value, value * (1.0f - 0.06f * line), value * (1.0f - 0.12f * line)};
}

glm::vec3 WoodGrain(float u, float v) { return Grain(u, v, 7.0f, 11); }

// Picks frame, board or brace by position, and gathers the dark gaps in `seam`, applied once at
// the end.
glm::vec3 CrateBoards(float u, float v) {
  constexpr float frame = 0.13f;  // of the face
  const float edge = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));
  glm::vec3 c;
  float seam = 1.0f;  // dark gaps between boards
  if (edge < frame) {
    // The frame: grain along the side it runs on.
    const bool vertical = std::min(u, 1.0f - u) < std::min(v, 1.0f - v);
    // Swapping u and v turns the grain on the horizontal sides. Scaled by 3, the frame's 0.13
    // width spans about 1.2 rings.
    c = vertical ? Grain(u * 3.0f, v, 3.0f, 21) : Grain(v * 3.0f, u, 3.0f, 22);
    c *= 1.08f;
    seam = Smooth(0.0f, 0.02f, edge) * Smooth(0.0f, 0.015f, frame - edge);
  } else {
    // Four boards across, a brace from corner to corner over them.
    const float board = (v - frame) / (1.0f - 2.0f * frame) * 4.0f;
    // At v = 0.6 `board` is 0.47 / 0.74 · 4 = 2.54, so index 2 and 0.54 within it. The clamp keeps
    // a 4 at the far edge on the last board.
    const int index = std::clamp(static_cast<int>(board), 0, 3);
    const float within = board - static_cast<float>(index);
    // The index shifts the grain, changes its seed and varies the tone from 0.9 to 1.02, so
    // neighbouring boards differ.
    c = Grain(v * 2.0f + static_cast<float>(index) * 0.37f, u, 3.0f, 30 + index) * (0.9f + 0.12f * Hash(index, 0, 5));
    seam = Smooth(0.0f, 0.06f, within) * Smooth(1.0f, 0.94f, within) * Smooth(0.0f, 0.015f, edge - frame);
    // Distance to the diagonal u = v, the factor being 1 / √2: (0.5, 0.6) lies 0.071 away, just on
    // the brace.
    const float brace = std::abs(u - v) * 0.70710678f;
    constexpr float braceHalf = 0.075f;
    if (brace < braceHalf) {
      c = Grain((u + v) * 0.7f, u - v, 3.0f, 40) * 1.1f;
      seam = Smooth(braceHalf, braceHalf - 0.015f, brace);
    } else {
      seam *= 0.55f + 0.45f * Smooth(braceHalf, braceHalf + 0.03f, brace);  // the brace's shadow
    }
  }
  // Nails at the frame's corners.
  const float nu = std::min(u, 1.0f - u) - frame * 0.5f, nv = std::min(v, 1.0f - v) - frame * 0.5f;
  // Folding u and v about the middle lets one distance test place all four nails.
  const float nail = std::sqrt(nu * nu + nv * nv);
  // A full gap keeps 35% of the colour. Nails are set afterwards so that no seam darkens them.
  c *= 0.35f + 0.65f * seam;
  if (nail < 0.022f) c = glm::vec3(0.45f);
  return c;
}

glm::vec3 Stripes(float u, float v) {
  glm::vec3 c(1.0f);
  // Dark rings near the ends, a caution band of diagonal stripes around the middle.
  const auto ring = [&](float centre, float half) { return Smooth(half, half - 0.01f, std::abs(v - centre)); };
  c *= 1.0f - 0.7f * std::max(ring(0.12f, 0.035f), ring(0.88f, 0.035f));
  if (std::abs(v - 0.5f) < 0.13f) {
    // Twelve whole periods in u make the stripes meet where the wrap closes; the v term slants
    // them.
    const float stripe = 0.5f + 0.5f * std::sin(glm::two_pi<float>() * (u * 12.0f + v * 3.0f));
    c *= 0.3f + 0.95f * Smooth(0.35f, 0.65f, stripe);
  }
  // Thin lines at 0.37 and 0.63 border the caution band, which spans 0.5 ± 0.13.
  c *= 1.0f - 0.7f * std::max(ring(0.37f, 0.008f), ring(0.63f, 0.008f));
  // Worn paint.
  c *= 0.94f + 0.1f * Noise(u, v, 24, 12, 50);
  return c;
}

// Layered rock over 4 m: broken horizontal strata (v is up), blotches and fine grit, dark cracks between blocks.
glm::vec3 Rock(float u, float v) {
  const float warp = (Noise(u, v, 3, 3, 70) - 0.5f) * 0.12f;
  // The first noise ignores u, giving layers right across; the second, with 5 cells in u, breaks
  // them up.
  const float strata = Noise(0.0f, v + warp, 1, 9, 71) * 0.6f + Noise(u, v + warp, 5, 23, 72) * 0.4f;
  const float blotch = Noise(u, v, 6, 6, 73) * 0.6f + Noise(u, v, 13, 13, 74) * 0.4f;
  const float grit = Noise(u, v, 96, 96, 75);
  // Cracks: where a coarse noise crosses its middle, thin and dark.
  const float crack = Smooth(0.035f, 0.0f, std::abs(Noise(u, v, 7, 5, 76) - 0.5f)) * Smooth(0.45f, 0.6f, blotch);
  float value = 0.78f + 0.32f * (strata - 0.5f) + 0.26f * (blotch - 0.5f) + 0.14f * (grit - 0.5f);
  value *= 1.0f - 0.45f * crack;
  return {value * (1.0f + 0.04f * (blotch - 0.5f)), value, value * (1.0f - 0.05f * (strata - 0.5f))};
}

// Turf over 4 m: patches of lighter and darker grass, fine blades, a yellow tinge here and there.
glm::vec3 Grass(float u, float v) {
  const float patch = Noise(u, v, 4, 4, 80) * 0.6f + Noise(u, v, 11, 11, 81) * 0.4f;
  const float blades = Noise(u, v, 128, 40, 82) * 0.5f + Noise(u, v, 64, 128, 83) * 0.5f;
  const float dry = Smooth(0.55f, 0.8f, Noise(u, v, 5, 5, 84));
  const float value = 0.86f + 0.3f * (patch - 0.5f) + 0.22f * (blades - 0.5f);
  return glm::vec3(value) * glm::mix(glm::vec3(1.0f), glm::vec3(1.1f, 1.04f, 0.84f), dry * 0.4f);
}

// Painted steel: brushed streaks along u, a panel seam and a rivet every metre, worn patches.
glm::vec3 Metal(float u, float v) {
  // Many cells in v and few in u stretch the noise into streaks along u.
  const float brushed = Noise(u, v, 6, 160, 90) * 0.6f + Noise(u, v, 3, 64, 91) * 0.4f;
  const float wear = Smooth(0.6f, 0.8f, Noise(u, v, 8, 8, 92));
  const float pu = std::fmod(u * 4.0f, 1.0f), pv = std::fmod(v * 4.0f, 1.0f);
  const float seam = Smooth(0.0f, 0.012f, std::min(pu, 1.0f - pu));
  // Folded about the panel's edge, so a rivet sits 0.05 to either side of each seam, halfway up
  // the panel.
  const float ru = std::min(pu, 1.0f - pu) - 0.05f, rv = std::abs(pv - 0.5f);
  const float rivet = Smooth(0.028f, 0.018f, std::sqrt(ru * ru + rv * rv));
  float value = 0.9f + 0.14f * (brushed - 0.5f) + 0.12f * wear;
  value *= 0.55f + 0.45f * seam;
  value = glm::mix(value, 1.12f, rivet);
  return glm::vec3(value);
}

}  // namespace

// Alpha keeps the 255 of the initial fill. None gives 1 / 1.25 · 255 = 204, which the gain brings
// back to 1 when the texture is applied.
std::vector<uint8_t> ProceduralTextures::Generate(MaterialTexture texture, int size) {
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4u, 255);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
      glm::vec3 c(1.0f);
      switch (texture) {
        case MaterialTexture::None:
          break;
        case MaterialTexture::WoodGrain:
          c = WoodGrain(u, v);
          break;
        case MaterialTexture::CrateBoards:
          c = CrateBoards(u, v);
          break;
        case MaterialTexture::Stripes:
          c = Stripes(u, v);
          break;
        case MaterialTexture::Rock:
          c = Rock(u, v);
          break;
        case MaterialTexture::Grass:
          c = Grass(u, v);
          break;
        case MaterialTexture::Metal:
          c = Metal(u, v);
          break;
      }
      uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4u];
      for (int i = 0; i < 3; ++i) {
        // Clamped before the cast: multipliers above kGain saturate at 255 instead of wrapping
        // round.
        p[i] = static_cast<uint8_t>(std::lround(std::clamp(c[i] / kGain, 0.0f, 1.0f) * 255.0f));
      }
    }
  }
  return pixels;
}

std::vector<uint8_t> ProceduralTextures::GenerateMottle(int size) {
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4u, 255);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // u would reach 1 one texel past the last column, where Noise gives its value at 0, so the
      // image tiles.
      const float u = static_cast<float>(x) / static_cast<float>(size);
      const float v = static_cast<float>(y) / static_cast<float>(size);
      // The weights add up to 1, keeping the mix within 0 to 1.
      const float n = 0.65f * Noise(u, v, 4, 4, 60) + 0.35f * Noise(u, v, 17, 17, 61);
      uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4u];
      p[0] = p[1] = p[2] = static_cast<uint8_t>(std::lround(std::clamp(n, 0.0f, 1.0f) * 255.0f));
    }
  }
  return pixels;
}

}  // namespace sw
