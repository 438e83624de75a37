// Runs the real executable in a window under Xvfb on the field check scene
// (`--scene field-test`) before and after its cutter sweeps a lane, and
// reads the screenshots: the standing wheat, the mown lane and the bare
// soil must each look like themselves, and the harvester must throw a
// shadow. The scene's patch comes through the same templates and crop looks
// as a level's, so this covers the crop path from the level data to pixels.
#include <gtest/gtest.h>

#include <string>

#include "../support/WindowShot.h"
#include "engine/core/JsonField.h"
#include "engine/render/RenderView.h"
#include "engine/scene/Resources.h"
#include "game/world/FieldTestScene.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::FieldTestLayout;

using Shot = test::WindowShot;

const Shot& Take(Shot& shot, int frames) {
  test::TakeWindowShot(shot, "--scene field-test --frames " + std::to_string(frames));
  return shot;
}

// Before the cutter starts, and once the lane is cut and settled.
const Shot& Before() {
  static Shot shot;
  static const Shot& taken = Take(shot, 3);
  return taken;
}
const Shot& After() {
  static Shot shot;
  static const Shot& taken = Take(shot, 150);
  return taken;
}

Vec2 Project(const Vec3& world) {
  FieldTestLayout l;
  engine::RenderView view =
      engine::MakeRenderView(l.cameraPosition, engine::EulerToQuat(l.cameraEuler),
                             l.cameraFieldOfView, 540.0f / 960.0f, l.cameraNear, l.cameraFar);
  return Vec2(view.WorldToPixel(world, {540.0f, 960.0f}));
}

// The mean colour of a square of pixels round a world point: plants and
// soil are textured, so single pixels say little.
Vec3 Patch(const Shot& shot, const Vec3& world, int half = 8) {
  Vec2 p = Project(world);
  const engine::PixelImage& image = shot.image;
  Vec3 sum(0.0f);
  int n = 0;
  for (int dy = -half; dy <= half; ++dy)
    for (int dx = -half; dx <= half; ++dx) {
      int x = static_cast<int>(p.x) + dx, y = image.height - 1 - (static_cast<int>(p.y) + dy);
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      const uint8_t* px = image.at(x, y);
      sum += Vec3(px[0], px[1], px[2]) / 255.0f;
      ++n;
    }
  return n ? sum / static_cast<float>(n) : sum;
}

float Brightness(const Vec3& c) { return (c.x + c.y + c.z) / 3.0f; }

class FieldWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Before().error.empty()) << Before().error;
    ASSERT_TRUE(After().error.empty()) << After().error;
  }
};

TEST_F(FieldWindow, TheMownLaneDiffersFromTheStandingCropAndFromBareSoil) {
  FieldTestLayout l;
  Vec3 standingBefore = Patch(Before(), l.lanePoint);
  Vec3 lane = Patch(After(), l.lanePoint);
  Vec3 crop = Patch(After(), l.cropPoint);
  Vec3 soil = Patch(After(), l.soilPoint);
  auto describe = [](const Vec3& c) {
    return "rgb(" + std::to_string(int(c.x * 255)) + "," + std::to_string(int(c.y * 255)) + "," +
           std::to_string(int(c.z * 255)) + ")";
  };
  SCOPED_TRACE("lane before " + describe(standingBefore) + ", lane " + describe(lane) + ", crop " +
               describe(crop) + ", soil " + describe(soil));
  EXPECT_LT(glm::length(standingBefore - crop), 0.08f)
      << "before the cut the lane is crop like the rest";
  EXPECT_GT(glm::length(lane - standingBefore), 0.08f) << "cutting changes the lane";
  EXPECT_GT(glm::length(lane - crop), 0.08f) << "the stubble is not the standing crop";
  EXPECT_GT(glm::length(lane - soil), 0.06f) << "nor bare soil";
  EXPECT_LT(glm::length(Patch(Before(), l.soilPoint) - soil), 0.03f)
      << "the bare soil is the same in both";
}

TEST_F(FieldWindow, TheHarvesterThrowsAShadowOnTheSoil) {
  FieldTestLayout l;
  Vec3 sun = engine::EulerToQuat(l.sunEuler) * Vec3(0, 0, 1);
  // Where the sun's ray through the back of the cart meets the ground.
  Vec3 shadow = l.shadowCaster + sun * (l.shadowCaster.y / -sun.y);
  Vec3 dark = Patch(After(), shadow, 3);
  Vec3 lit = Patch(After(), l.soilPoint, 3);
  EXPECT_LT(Brightness(dark), Brightness(lit) * 0.8f)
      << "shadow " << Brightness(dark) * 255 << " against sunlit soil " << Brightness(lit) * 255;
  EXPECT_GT(Brightness(dark), Brightness(lit) * 0.35f)
      << "the sky still lights what the sun does not";
}

}  // namespace
