// Runs the real executable in a window under Xvfb on the guides' check
// scenes and reads the screenshots: a new game's tutorial arrow, turned to
// point back and left from the harvester toward the selling point, and the
// next-level marker on its spot after the third star.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "../../support/WindowShot.h"
#include "game/world/GuideTestScene.h"

namespace {

using Shot = test::WindowShot;

const Shot& TakeShot(const std::string& scene) {
  static std::map<std::string, Shot> shots;
  auto [it, fresh] = shots.try_emplace(scene);
  Shot& s = it->second;
  if (fresh) test::TakeWindowShot(s, "--scene " + scene + " --frames 600 --ads unavailable");
  return s;
}

// The guides' bright yellow, and not the wheat, the white spot or the wood.
bool GuideYellow(const uint8_t* c) { return c[0] > 225 && c[1] > 170 && c[1] < 235 && c[2] < 90; }

// Guide-yellow pixels at fractions of the picture (x from the left, y from the top).
int YellowIn(const engine::PixelImage& image, float x0, float x1, float y0, float y1) {
  int n = 0;
  for (int y = static_cast<int>(y0 * image.height); y < static_cast<int>(y1 * image.height); ++y)
    for (int x = static_cast<int>(x0 * image.width); x < static_cast<int>(x1 * image.width); ++x)
      n += GuideYellow(image.at(x, y)) ? 1 : 0;
  return n;
}

// Guide-yellow pixels on a ring about the centre of the picture, by side.
struct Sides {
  int lowerLeft = 0, lowerRight = 0, upper = 0;
};
Sides YellowAroundTheCentre(const engine::PixelImage& image, float inner, float outer) {
  Sides s;
  float cx = image.width * 0.5f, cy = image.height * 0.5f;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      float dx = x - cx, dy = y - cy, r = std::hypot(dx, dy);
      if (r < inner || r > outer || !GuideYellow(image.at(x, y))) continue;
      if (dy < 0)
        ++s.upper;
      else
        ++(dx < 0 ? s.lowerLeft : s.lowerRight);
    }
  return s;
}

TEST(GuidesWindowTest, ANewGameShowsTheTutorialArrowPointingTowardTheSellingPoint) {
  const Shot& shot = TakeShot(game::GuideTestLayout::kArrowScene);
  ASSERT_TRUE(shot.ok) << shot.error;
  // The head sits 125 px out from the centre (250 canvas units at half a pixel each).
  Sides s = YellowAroundTheCentre(shot.image, 80.0f, 180.0f);
  EXPECT_GT(s.lowerLeft, 400) << "the arrow's head, back and to the left";
  EXPECT_LT(s.lowerRight, s.lowerLeft / 10);
  EXPECT_LT(s.upper, s.lowerLeft / 10);
}

TEST(GuidesWindowTest, TheThirdStarShowsTheNextLevelMarkerOnItsSpot) {
  const Shot& shot = TakeShot(game::GuideTestLayout::kMarkerScene);
  ASSERT_TRUE(shot.ok) << shot.error;
  // The next-level spot lies right of the harvester, near the platform's far edge.
  EXPECT_GT(YellowIn(shot.image, 0.54f, 0.72f, 0.62f, 0.74f), 1500) << "the marker's ring";
  // Nothing of the guides' yellow on the far side of the platform.
  EXPECT_LT(YellowIn(shot.image, 0.05f, 0.2f, 0.62f, 0.74f), 50);
}

}  // namespace
