// Runs the real executable in a window under Xvfb with the upgrade screen
// open (`--scene upgrade-screen`) and reads its screenshot: the rows' coin
// and video buttons must show in their colours where the layout puts them.
#include <gtest/gtest.h>

#include <string>

#include "../support/WindowShot.h"
#include "engine/core/JsonField.h"
#include "engine/scene/Resources.h"
#include "game/ui/upgrade/HarvestUpgradePanelBuilder.h"

namespace {

using engine::Vec2;
using engine::Vec4;

using Shot = test::WindowShot;

const Shot& TakeShot() {
  static Shot shot;
  static bool taken = (test::TakeWindowShot(shot, "--scene upgrade-screen --frames 30"), true);
  (void)taken;
  return shot;
}

// The window's pixel (from the bottom left) of a point given in canvas units
// from the screen's centre, on the 1080 x 1920 reference canvas.
Vec4 PixelAt(Vec2 fromCentre) {
  const engine::PixelImage& image = TakeShot().image;
  float scale = static_cast<float>(image.width) / 1080.0f;
  Vec2 p = Vec2(image.width, image.height) * 0.5f + fromCentre * scale;
  const uint8_t* px = image.at(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
  return Vec4(px[0], px[1], px[2], px[3]) / 255.0f;
}

// The kit paints faces with a gradient, so the checks are on the hue family
// a player sees rather than on one exact colour.
struct Hue {
  const char* name;
  bool (*matches)(const Vec4&);
};

const Hue kGreen{"green", [](const Vec4& c) { return c.y > c.x + 0.15f && c.y > c.z + 0.15f; }};
const Hue kPurple{"purple", [](const Vec4& c) { return c.x > c.y + 0.15f && c.z > c.y + 0.25f; }};
const Hue kCream{"cream", [](const Vec4& c) {
                   return c.x > 0.8f && c.y > 0.65f && c.z > 0.45f && c.x > c.z + 0.08f;
                 }};
const Hue kOrange{"orange", [](const Vec4& c) {
                    return c.x > 0.85f && c.y > 0.35f && c.y < 0.85f && c.z < 0.4f;
                  }};
const Hue kDark{"dark", [](const Vec4& c) { return c.x < 0.35f && c.y < 0.35f && c.z < 0.35f; }};

void ExpectHue(Vec2 at, const Hue& hue, const std::string& what) {
  Vec4 got = PixelAt(at);
  EXPECT_TRUE(hue.matches(got)) << what << " should be " << hue.name << ", got " << got.x << " "
                                << got.y << " " << got.z;
}

TEST(UpgradeScreenWindow, ShowsTheGrinderRowsWithTheirButtonsInTheirColours) {
  ASSERT_TRUE(TakeShot().error.empty()) << TakeShot().error;
  engine::JsonField layout = engine::Resources::Load(game::kUpgradeScreenResource);
  engine::JsonField rows = layout["rows"];
  float first = rows["firstY"].AsFloat(), step = rows["step"].AsFloat();
  // The first grinder line costs what a new player holds; the next ones a video.
  ExpectHue({330.0f, first - 20.0f}, kGreen, "coin button of the first row");
  ExpectHue({330.0f, first - step - 20.0f}, kPurple, "video button of the second row");
  ExpectHue({330.0f, first - 3 * step - 20.0f}, kPurple, "video button of the fourth row");
  ExpectHue({0.0f, first - 4 * step - 60.0f}, kCream, "window below the rows");
  ExpectHue({-(layout["tabs"]["size"][0].AsFloat() + layout["tabs"]["gap"].AsFloat()) * 0.5f,
             layout["tabs"]["y"].AsFloat() - 30.0f},
            kOrange, "the pressed grinder tab");
  ExpectHue({-150.0f - 200.0f, first - 5.0f}, kDark, "an empty level bar");
}

}  // namespace
