// Runs the real executable in a window under Xvfb on the game with a field
// gem's reward held in its popup (`--scene gem-popup`) and reads the
// screenshot: the card, the gem beside the plain reward and the button
// that doubles it stand where the layout puts them.
#include <gtest/gtest.h>

#include <string>

#include "../../support/WindowShot.h"
#include "engine/core/JsonField.h"
#include "engine/scene/Resources.h"
#include "game/offers/OfferScreenOpener.h"
#include "game/world/GameWorld.h"

namespace {

using engine::Vec2;
using engine::Vec4;

using Shot = test::WindowShot;

const Shot& TakeShot() {
  static Shot shot;
  static bool taken =
      (test::TakeWindowShot(shot, std::string("--scene ") + game::kGemPopupSceneName +
                                      " --frames 600 --ads unavailable"),
       true);
  (void)taken;
  return shot;
}

// A point of the popup's card, in its own fractions (0..1 from its lower
// left corner), as pixels of the 540 x 960 picture from its bottom left.
struct CardLayout {
  Vec2 centre, size;
  float scale = 0.0f;
  Vec4 card, gem, button;

  CardLayout() {
    engine::JsonField layout = engine::Resources::Load(game::kWorldResource);
    engine::JsonField reference = layout["canvas"]["reference"];
    engine::JsonField gems = layout["gems"];
    scale = 540.0f / reference[0].AsFloat();
    centre = Vec2(reference[0].AsFloat(), reference[1].AsFloat()) * 0.5f * scale;
    size = Vec2(gems["popupSize"][0].AsFloat(), gems["popupSize"][1].AsFloat()) * scale;
    card = gems["popupColor"].AsVec4();
    gem = gems["iconColor"].AsVec4();
    button = gems["multiplyColor"].AsVec4();
  }
  Vec2 At(Vec2 fraction) const { return centre + (fraction - Vec2(0.5f)) * size; }
};

class GemPopupWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(TakeShot().ok) << TakeShot().error; }
  static Vec4 Pixel(Vec2 p) {
    const engine::PixelImage& image = TakeShot().image;
    const uint8_t* c = image.at(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
    return Vec4(c[0], c[1], c[2], c[3]) / 255.0f;
  }
  static void ExpectColor(Vec2 p, const Vec4& expected, float tolerance, const char* what) {
    Vec4 got = Pixel(p);
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(got[k], expected[k], tolerance)
          << what << " at (" << p.x << ", " << p.y << ") channel " << k;
  }
};

TEST_F(GemPopupWindowTest, TheCardShowsTheGemAndTheButtonThatDoublesIt) {
  CardLayout popup;
  ASSERT_EQ(TakeShot().image.width, 540);
  // The card is nearly opaque over the field.
  ExpectColor(popup.At({0.1f, 0.5f}), popup.card, 0.08f, "the card");
  ExpectColor(popup.At({0.9f, 0.45f}), popup.card, 0.08f, "the card's other side");
  ExpectColor(popup.At({0.4f, 0.62f}), popup.gem, 6.0f / 255.0f, "the gem beside x1");
  ExpectColor(popup.At({0.3f, 0.27f}), popup.button, 6.0f / 255.0f, "the double-it button");
}

}  // namespace
