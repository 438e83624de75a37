// Runs the real executable in a window under Xvfb on the game with infinite
// capacity running and an infinite-power pickup's offer up (`--scene
// power-ups`) and reads the screenshot: the countdown's plate beside the
// side column, and the offer's card with its free get button, where the
// layout puts them.
#include <gtest/gtest.h>

#include <string>

#include "../../support/WindowShot.h"
#include "engine/core/JsonField.h"
#include "engine/scene/Resources.h"
#include "game/ui/powerups/PowerUpSceneOpener.h"
#include "game/world/GameWorld.h"

namespace {

using engine::Vec2;
using engine::Vec4;

using Shot = test::WindowShot;

const Shot& TakeShot() {
  static Shot shot;
  static bool taken =
      (test::TakeWindowShot(shot, std::string("--scene ") + game::kPowerUpsSceneName +
                                      " --frames 400 --ads unavailable"),
       true);
  (void)taken;
  return shot;
}

// The power-ups' widgets in pixels of the 540 x 960 picture from its
// bottom left, from the layout of config/world.json.
struct PowerUpLayout {
  float scale = 0.0f;
  Vec2 screen, card, cardSize, timer, timerSize;

  PowerUpLayout() {
    engine::JsonField layout = engine::Resources::Load(game::kWorldResource);
    engine::JsonField reference = layout["canvas"]["reference"];
    engine::JsonField f = layout["powerUps"];
    scale = 540.0f / reference[0].AsFloat();
    screen = Vec2(reference[0].AsFloat(), reference[1].AsFloat()) * scale;
    cardSize = Vec2(f["offerSize"][0].AsFloat(), f["offerSize"][1].AsFloat()) * scale;
    card = Vec2(screen.x * 0.5f, f["offerBottom"].AsFloat() * scale + cardSize.y * 0.5f);
    float button = f["sideButtonSize"].AsFloat();
    timerSize = Vec2(button + 30.0f, button * 0.8f) * scale;
    timer = Vec2(screen.x - (button + 40.0f) * 0.5f * scale + 2.0f * scale,
                 screen.y + f["sideTop"].AsFloat() * scale);
  }
  Vec2 OnCard(Vec2 fraction) const { return card + (fraction - Vec2(0.5f)) * cardSize; }
  Vec2 OnTimer(Vec2 fraction) const { return timer + (fraction - Vec2(0.5f)) * timerSize; }
};

class PowerUpsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(TakeShot().ok) << TakeShot().error; }
  static Vec4 Pixel(Vec2 p) {
    const engine::PixelImage& image = TakeShot().image;
    const uint8_t* c = image.at(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
    return Vec4(c[0], c[1], c[2], c[3]) / 255.0f;
  }
};

TEST_F(PowerUpsWindowTest, TheCountdownAndTheFreeOfferShowWhereTheLayoutPutsThem) {
  PowerUpLayout at;
  ASSERT_EQ(TakeShot().image.width, 540);
  // The countdown's dark plate at the right edge, in place of its button.
  Vec4 plate = Pixel(at.OnTimer({0.55f, 0.92f}));
  EXPECT_LT(plate.x + plate.y + plate.z, 1.2f) << "the countdown's plate";
  // The card's light paper beside the get button, the button itself green.
  Vec4 card = Pixel(at.OnCard({0.85f, 0.35f}));
  EXPECT_GT(std::min({card.x, card.y, card.z}), 0.7f) << "the offer's card";
  Vec4 get = Pixel(at.OnCard({0.38f, 0.21f}));  // beside its label
  EXPECT_GT(get.y, get.x + 0.15f) << "the get button";
  EXPECT_GT(get.y, get.z + 0.15f) << "the get button";
  // Below the card the field shows again.
  Vec4 below = Pixel(at.OnCard({0.5f, -0.2f}));
  EXPECT_LT(std::min({below.x, below.y, below.z}), 0.7f) << "under the card";
}

}  // namespace
