/*
 * Paints surface textures from hashed lattice noise, without any image files. Lattice values are
 * blended into Noise, octaves of that are summed by Fbm, and the texel functions turn the sums
 * into colour multipliers around 1. Paint samples one such function over the tile, divides by the
 * mean and stores bytes in which 128 stands for 1. Ripples take another path: they fill a height
 * field first and store its slopes, with 128 for flat.
 */
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTau = 6.2831853f;

// Works in unsigned arithmetic, where overflow wraps; the shifts mix high bits into the low ones,
// which Lattice reads.
uint32_t HashCell(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

float Lattice(int x, int y, int period, uint32_t seed) {
  // The second modulo handles negative cells, as % keeps the sign in C++: with period 4, x = -1
  // gives -1, then 3. Cell 4 likewise becomes cell 0, which makes the noise repeat. The period
  // must not be 0.
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  return static_cast<float>(HashCell(x, y, seed) & 0xffffu) / 65535.0f;
}

// Smooth value noise repeating every `period` cells over the unit square.
float Noise(float u, float v, int period, uint32_t seed) {
  float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // Smoothstep flattens the slope at both ends of a cell, so no creases show along the lattice
  // lines.
  fx = fx * fx * (3.0f - 2.0f * fx);
  fy = fy * fy * (3.0f - 2.0f * fy);
  float a = Lattice(x0, y0, period, seed), b = Lattice(x0 + 1, y0, period, seed);
  float c = Lattice(x0, y0 + 1, period, seed), d = Lattice(x0 + 1, y0 + 1, period, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Octaves from `period` up, each twice as fine and half as strong; about 0..1.
float Fbm(float u, float v, int period, int octaves, uint32_t seed) {
  float sum = 0.0f, weight = 0.5f, total = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    // Doubling the period keeps it whole, so each octave still repeats over the unit square. Each
    // has its own seed, so the octaves do not share one pattern.
    sum += Noise(u, v, period << i, seed + static_cast<uint32_t>(i)) * weight;
    total += weight;
    weight *= 0.5f;
  }
  // Brings the sum back to about 0..1 for any octave count: two octaves weigh 0.5 + 0.25 = 0.75.
  // At least one is needed, or this divides zero by zero.
  return sum / total;
}

// 1 becomes 128 and anything from about 2 up stops at 255. The added half rounds to nearest, and
// 255.5 still truncates to 255.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v * 128.0f, 0.0f, 255.0f) + 0.5f); }

// Multipliers around 1 per channel.
using Texel = Vec3 (*)(float u, float v);

// Furrows run along v, as the crop rows do; clods and damp patches break them up.
Vec3 SoilTexel(float u, float v) {
  float wander = Fbm(u, v, 4, 2, 5) - 0.5f;
  // Eight whole waves fit the tile, so the furrows meet at its edges. The wander shifts them by at
  // most 0.02 of a tile either way and repeats with the tile itself.
  float furrow = 0.5f + 0.5f * std::cos((u + wander * 0.04f) * kTau * 8.0f);
  float clods = Fbm(u, v, 8, 4, 11);
  float damp = Fbm(u, v, 2, 2, 23);
  float k = 0.85f + 0.16f * furrow + 0.4f * (clods - 0.5f) - 0.2f * (damp - 0.5f);
  return Vec3(k, k * 0.98f, k * 0.95f);
}

Vec3 GrassTexel(float u, float v) {
  float tufts = Fbm(u, v, 16, 3, 31);
  float patches = Fbm(u, v, 3, 2, 37);
  float k = 0.85f + 0.7f * (tufts - 0.5f) + 0.4f * (patches - 0.5f);
  // Drier patches lean yellow.
  float dry = std::clamp((patches - 0.55f) * 2.0f, 0.0f, 1.0f) * 0.15f;
  // At patches 0.7, dry is 0.3 * 0.15 = 0.045, so red gains 4.5% and blue loses as much.
  return Vec3(k * (1.0f + dry), k, k * (1.0f - dry));
}

// Planks across u, four to a tile, each its own shade, with grain along u
// and dark seams between them.
Vec3 WoodTexel(float u, float v) {
  // Splits v into a plank number and a place within it: v = 0.6 gives 2.4, so plank 2 at 0.4.
  float plank = std::floor(v * 4.0f);
  float within = v * 4.0f - plank;
  float shade = 0.9f + 0.2f * Lattice(static_cast<int>(plank), 0, 4, 41);
  float grain = Fbm(u * 0.25f + plank * 0.31f, within * 0.25f, 8, 3, 43);
  float rings = 0.5f + 0.5f * std::sin((within * 6.0f + grain * 9.0f) * kTau * 0.5f);
  // The outer 5% on either side of a plank is darkened, so two neighbours share one seam.
  float seam = within < 0.05f || within > 0.95f ? 0.55f : 1.0f;
  float k = shade * (0.86f + 0.16f * rings + 0.12f * (grain - 0.5f)) * seam;
  return Vec3(k * 1.02f, k, k * 0.96f);
}

Vec3 StoneTexel(float u, float v) {
  float grit = Fbm(u, v, 16, 3, 53);
  float stains = Fbm(u, v, 4, 2, 59);
  // Grit adds or takes up to 0.1 and stains up to 0.08, so k stays within 0.74 to 1.1 before Paint
  // rescales it.
  float k = 0.92f + 0.2f * (grit - 0.5f) - 0.16f * (stains - 0.5f);
  return Vec3(k);
}

// The texels are scaled so each channel averages exactly 1: the surface's
// own colour stays its mean colour.
TextureImage Paint(int size, Texel texel) {
  std::vector<Vec3> values(static_cast<size_t>(size) * static_cast<size_t>(size), Vec3(1.0f));
  Vec3 mean(0.0f);
  // Without a texel function the loop is skipped and every value stays 1, which makes the neutral
  // texture.
  for (int y = 0; y < size && texel; ++y)
    for (int x = 0; x < size; ++x) {
      Vec3 c = texel((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                     (static_cast<float>(y) + 0.5f) / static_cast<float>(size));
      values[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] = c;
      mean += c;
    }
  if (texel) mean /= static_cast<float>(values.size());
  TextureImage image;
  image.size = size;
  image.rgba.resize(values.size() * 4);
  for (size_t i = 0; i < values.size(); ++i) {
    // Each channel is divided by its own mean: with a mean of 0.8, a value of 1 becomes 1.25 and
    // is stored as 160. The floor avoids dividing by zero for a black channel.
    Vec3 c = texel ? values[i] / glm::max(mean, Vec3(1e-3f)) : Vec3(1.0f);
    image.rgba[i * 4] = Byte(c.x);
    image.rgba[i * 4 + 1] = Byte(c.y);
    image.rgba[i * 4 + 2] = Byte(c.z);
    image.rgba[i * 4 + 3] = 255;
  }
  return image;
}

}  // namespace

// Does no range check, so x and y must lie in 0..size-1. Neutral 128 reads as about 0.502, not
// 0.5.
Vec4 TextureImage::At(int x, int y) const {
  const uint8_t* p =
      &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
  return Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

Vec4 TextureImage::Mean() const {
  Vec4 sum(0.0f);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) sum += At(x, y);
  // An empty image yields zeros instead of a division by zero.
  return size > 0 ? sum / static_cast<float>(size * size) : sum;
}

float DetailTileSize(Surface surface) {
  switch (surface) {
    case Surface::Soil:
      return 7.2f;  // eight furrows, as far apart as the crop rows
    case Surface::Grass:
      return 6.0f;
    case Surface::Wood:
      return 3.0f;
    case Surface::Stone:
      return 5.0f;
    case Surface::Plain:
    case Surface::Water:
    case Surface::Soft:
      break;
  }
  return 1.0f;
}

TextureImage MakeDetailTexture(Surface surface, int size) {
  switch (surface) {
    case Surface::Soil:
      return Paint(size, &SoilTexel);
    case Surface::Grass:
      return Paint(size, &GrassTexel);
    case Surface::Wood:
      return Paint(size, &WoodTexel);
    case Surface::Stone:
      return Paint(size, &StoneTexel);
    case Surface::Plain:
    case Surface::Water:
    case Surface::Soft:
      break;
  }
  return Paint(size, nullptr);
}

TextureImage MakeRippleTexture(int size) {
  // Slopes of a tiling height field, by central differences.
  std::vector<float> height(static_cast<size_t>(size) * static_cast<size_t>(size));
  // Wraps coordinates one step over an edge, so slopes at the border use the opposite side and the
  // ripples tile.
  auto h = [&](int x, int y) -> float& {
    x = (x + size) % size;
    y = (y + size) % size;
    return height[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)];
  };
  // The whole field must be filled before any slope is taken, since slopes read neighbours on both
  // sides.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      h(x, y) = Fbm(static_cast<float>(x) / static_cast<float>(size),
                    static_cast<float>(y) / static_cast<float>(size), 4, 3, 71);
  TextureImage image;
  image.size = size;
  image.rgba.resize(height.size() * 4);
  // Neighbouring texels differ less in a larger image, so the gain grows with size and the ripples
  // stay equally steep.
  float gain = static_cast<float>(size) * 0.08f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float sx = (h(x + 1, y) - h(x - 1, y)) * gain, sz = (h(x, y + 1) - h(x, y - 1)) * gain;
      uint8_t* p =
          &image
               .rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) *
                     4];
      // Slope 0 is stored as 128, 0.5 as 192 and -0.5 as 64.
      p[0] = Byte(1.0f + std::clamp(sx, -1.0f, 1.0f));
      p[1] = Byte(1.0f + std::clamp(sz, -1.0f, 1.0f));
      p[2] = 128;
      p[3] = 255;
    }
  return image;
}

}  // namespace engine
