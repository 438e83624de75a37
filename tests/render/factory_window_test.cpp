// Runs the real executable in a window under Xvfb on the factory scene
// (`--scene factory-area`: the first factory built with a dozen crates and
// the harvester on its pad) and reads its screenshot: the factory's card is
// up with its sell button, and the crates stand in front of the building.
#include <gtest/gtest.h>

#include <string>

#include "../support/WindowShot.h"

namespace {

using engine::Vec2;
using engine::Vec4;

using Shot = test::WindowShot;

const Shot& TakeShot() {
  static Shot shot;
  static bool taken = (test::TakeWindowShot(shot, "--scene factory-area --frames 150"), true);
  (void)taken;
  return shot;
}

// The pixel at a point given in canvas units from the bottom centre of the
// 1080 x 1920 reference canvas.
Vec4 PixelAt(Vec2 fromBottomCentre) {
  const engine::PixelImage& image = TakeShot().image;
  float scale = static_cast<float>(image.width) / 1080.0f;
  Vec2 p = Vec2(image.width * 0.5f, 0.0f) + fromBottomCentre * scale;
  const uint8_t* px = image.at(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
  return Vec4(px[0], px[1], px[2], px[3]) / 255.0f;
}

std::string Rgb(const Vec4& c) {
  return std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z);
}

TEST(FactoryWindow, TheCardIsUpWithItsSellButtonAndTheCratesStandBeforeTheBuilding) {
  ASSERT_TRUE(TakeShot().error.empty()) << TakeShot().error;
  // The card rests 150 units up, 760 tall; the sell button is 330 below its top.
  // The kit's panel is a warm cream, its accent buttons orange.
  Vec4 card = PixelAt({-440.0f, 400.0f});
  EXPECT_TRUE(card.x > 0.85f && card.y > 0.75f && card.z > 0.55f && card.x >= card.z)
      << "the card: " << Rgb(card);
  Vec4 sell = PixelAt({425.0f, 585.0f});
  EXPECT_TRUE(sell.x > 0.85f && sell.y > 0.35f && sell.y < 0.85f && sell.z < 0.45f)
      << "the sell button: " << Rgb(sell);
  // Crates are brown: red over green over blue in a crate's proportions.
  const engine::PixelImage& image = TakeShot().image;
  int crate = 0;
  for (int y = 0; y < image.height / 2; ++y)
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* px = image.at(x, y);
      const float r = px[0] / 255.0f, g = px[1] / 255.0f, b = px[2] / 255.0f;
      if (r - b > 0.25f && g > 0.55f * r && g < 0.85f * r && r > 0.35f) ++crate;
    }
  EXPECT_GT(crate, 1500) << "crate-coloured pixels above the card";
}

}  // namespace
