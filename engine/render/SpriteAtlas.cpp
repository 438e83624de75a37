/*
 * Rasterises a few white shapes from coverage functions and packs them, along with added pictures,
 * into one square image. Packing fills a row from left to right, then starts a new one below the
 * tallest sprite of the last; space is never given back. The constructor must add the fallback
 * sprite, because Find relies on its entry.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kPadding = 2;

// Coverage from a signed distance (negative inside), one pixel of soft edge.
float Edge(float distance) { return Clamp01(0.5f - distance); }

// Negative inside, zero on the outline. Near the right edge of a 64 pixel box with radius 16, px
// 63.5 and py 32 give 15.5 - 16 = -0.5, which Edge turns into full coverage.
float RoundedBoxDistance(float px, float py, float w, float h, float radius) {
  float qx = std::fabs(px - w * 0.5f) - (w * 0.5f - radius);
  float qy = std::fabs(py - h * 0.5f) - (h * 0.5f - radius);
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Solid(float, float, float, float) { return 1.0f; }
float Disc(float px, float py, float w, float h) {
  return Edge(std::hypot(px - w * 0.5f, py - h * 0.5f) - std::min(w, h) * 0.5f);
}
float Rounded(float px, float py, float w, float h) {
  return Edge(RoundedBoxDistance(px, py, w, h, 16.0f));
}
float Pill(float px, float py, float w, float h) {
  return Edge(RoundedBoxDistance(px, py, w, h, h * 0.5f));
}
float Glow(float px, float py, float w, float h) {
  float d = std::hypot(px - w * 0.5f, py - h * 0.5f) / (std::min(w, h) * 0.5f);
  float t = Clamp01(1.0f - d);
  return t * t;
}

}  // namespace

SpriteAtlas::SpriteAtlas() : image_(kSize, kSize) {
  AddShape("white", 8, 8, &Solid, Vec4(0.0f));
  AddShape("circle", 64, 64, &Disc, Vec4(0.0f));
  AddShape("rounded", 64, 64, &Rounded, Vec4(16.0f));
  AddShape("bar", 64, 32, &Pill, Vec4(16.0f));
  AddShape("glow", 64, 64, &Glow, Vec4(0.0f));
}

const Sprite& SpriteAtlas::Find(const std::string& name) const {
  auto it = sprites_.find(name);
  return it != sprites_.end() ? it->second : sprites_.at(kFallback);
}

void SpriteAtlas::AddShape(const std::string& name, int w, int h, Shape shape, Vec4 border) {
  PixelImage picture(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float a = shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                      static_cast<float>(w), static_cast<float>(h));
      uint8_t* p = picture.at(x, y);
      // White even where alpha is 0, so filtering at a soft edge mixes in no dark colour.
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
    }
  Add(name, picture, border);
}

bool SpriteAtlas::Add(const std::string& name, const PixelImage& picture, Vec4 border) {
  // The built-in shapes show the wrap: the first four end at x 208, and 208 + 64 + 2 exceeds 256,
  // so "glow" starts a new row at y 66.
  if (cursorX_ + picture.width + kPadding > kSize) {
    cursorX_ = 0;
    cursorY_ += rowHeight_ + kPadding;
    rowHeight_ = 0;
  }
  if (picture.width + kPadding > kSize || cursorY_ + picture.height + kPadding > kSize)
    return false;
  // Each sprite sits in a frame of its own edge pixels so filtering never
  // pulls in a neighbour.
  int x0 = cursorX_ + kPadding / 2, y0 = cursorY_ + kPadding / 2;
  for (int y = -1; y <= picture.height; ++y)
    for (int x = -1; x <= picture.width; ++x) {
      const uint8_t* src =
          picture.at(std::clamp(x, 0, picture.width - 1), std::clamp(y, 0, picture.height - 1));
      std::copy(src, src + 4, image_.at(x0 + x, y0 + y));
    }
  // A repeated name takes the new place; the old pixels stay in the image.
  sprites_[name] = Sprite{x0, y0, picture.width, picture.height, border};
  cursorX_ += picture.width + kPadding;
  rowHeight_ = std::max(rowHeight_, picture.height);
  ++revision_;
  return true;
}

}  // namespace engine
