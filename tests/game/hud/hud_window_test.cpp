// Runs the real executable in a window under Xvfb on the HUD check scene and
// reads its screenshot: the mastery bar held at 70 % shows its fill and its
// empty part where the layout puts them, the first star reached and the
// third not; the HUD's buttons show their icons and a station its sign; and
// with the map open, its level nodes show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/WindowShot.h"
#include "engine/core/JsonField.h"
#include "engine/input/Screen.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/hud/GamePlayUIPanel.h"
#include "game/ui/hud/LevelMapPath.h"
#include "game/world/GameWorld.h"
#include "game/world/HudTestScene.h"

namespace {

using engine::Vec2;
using engine::Vec4;

using Shot = test::WindowShot;

void Take(const std::string& scene, Shot* s) {
  test::TakeWindowShot(*s, "--scene " + scene + " --frames 200 --ads unavailable");
}

const Shot& TakeShot() {
  static Shot shot;
  static bool taken = (Take(game::HudTestLayout::kName, &shot), true);
  (void)taken;
  return shot;
}

const Shot& TakeMapShot() {
  static Shot shot;
  static bool taken = (Take(game::HudTestLayout::kMapName, &shot), true);
  (void)taken;
  return shot;
}

// The same scene run headless at the window's size, for where its widgets land.
struct Headless {
  engine::World world;
  explicit Headless(int buildIndex, int frames) {
    world.system<engine::Screen>().SetSize(540.0f, 960.0f);
    game::RegisterHudTestScene(world);
    world.scenes().LoadScene(buildIndex);
    world.RunFrames(frames, 1.0f / 60.0f);
  }
  engine::Rect RectOf(const std::string& name) {
    // A widget switched off has no rectangle to look at.
    for (engine::RectTransform* rt : world.FindObjectsOfType<engine::RectTransform>(true))
      if (rt->gameObject().name() == name)
        return rt->gameObject().activeInHierarchy() ? rt->screenRect() : engine::Rect{};
    ADD_FAILURE() << "no " << name;
    return {};
  }
};

// Share of the pixels in the middle of `r` that stand apart from its mean
// colour: near 0 for a flat colour, well above for an icon or text on a face.
float Detail(const engine::PixelImage& image, engine::Rect r) {
  r = {r.x + r.width * 0.15f, r.y + r.height * 0.15f, r.width * 0.7f, r.height * 0.7f};
  std::vector<engine::Vec3> pixels;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      const uint8_t* c = image.at(x, image.height - 1 - y);
      pixels.push_back(engine::Vec3(c[0], c[1], c[2]) / 255.0f);
    }
  if (pixels.empty()) return 0.0f;
  engine::Vec3 mean(0.0f);
  for (const engine::Vec3& p : pixels) mean += p;
  mean /= static_cast<float>(pixels.size());
  int apart = 0;
  for (const engine::Vec3& p : pixels)
    if (glm::length(p - mean) > 0.25f) ++apart;
  return static_cast<float>(apart) / static_cast<float>(pixels.size());
}

// Where a point of the mastery bar lands in the picture (pixels from the
// bottom-left): the bar's layout, scaled from the canvas to the window.
struct BarLayout {
  Vec2 centre;
  float width = 0.0f;
  Vec4 fill, enabledStar, disabledStar;
  float starSize = 0.0f;

  BarLayout() {
    engine::JsonField layout = engine::Resources::Load(game::kWorldResource);
    engine::JsonField bar = layout["hud"]["masteryBar"];
    engine::JsonField reference = layout["canvas"]["reference"];
    float scale = 540.0f / reference[0].AsFloat();
    float top = reference[1].AsFloat();
    centre = Vec2(reference[0].AsFloat() / 2 + bar["position"][0].AsFloat(),
                  top + bar["position"][1].AsFloat()) *
             scale;
    width = bar["size"][0].AsFloat() * scale;
    engine::JsonField hud = layout["gameplayHud"];
    fill = hud["masteryFill"].AsVec4();
    enabledStar = hud["enabledStar"]["color"].AsVec4();
    disabledStar = hud["disabledStar"]["color"].AsVec4();
    starSize = hud["starSize"].AsFloat() * scale;
  }
  Vec2 At(float fraction) const { return {centre.x - width / 2 + width * fraction, centre.y}; }
};

class HudWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(TakeShot().ok) << TakeShot().error; }
  static Vec4 Pixel(Vec2 p) {
    const engine::PixelImage& image = TakeShot().image;
    const uint8_t* c = image.at(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
    return Vec4(c[0], c[1], c[2], c[3]) / 255.0f;
  }
  static void ExpectColor(Vec2 p, const Vec4& expected, const char* what) {
    Vec4 got = Pixel(p);
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(got[k], expected[k], 6.0f / 255.0f)
          << what << " at (" << p.x << ", " << p.y << ") channel " << k;
  }
};

TEST_F(HudWindowTest, TheMasteryBarShowsItsFillItsEmptyPartAndItsStars) {
  BarLayout bar;
  float fill = game::HudTestLayout::kMasteryFill;
  ExpectColor(bar.At(fill * 0.5f), bar.fill, "filled part of the bar");
  ExpectColor(bar.At(fill - 0.03f), bar.fill, "filled part near its end");
  // Between the second and third stars the bar is empty: dark, not the fill.
  Vec4 empty = Pixel(bar.At(0.9f));
  EXPECT_LT(empty.x + empty.y + empty.z, 1.2f) << "empty part of the bar";
  EXPECT_GT(glm::length(engine::Vec3(empty) - engine::Vec3(bar.fill)), 0.5f);
  // Below the star glyph, on the star's disc.
  Vec2 disc(0.0f, -bar.starSize * 0.42f);
  ExpectColor(bar.At(game::GamePlayUIPanel::kFirstStarFill) + disc, bar.enabledStar,
              "the first star, reached");
  ExpectColor(bar.At(game::GamePlayUIPanel::kThirdStarFill) + disc, bar.disabledStar,
              "the third star, not reached");
}

// The HUD's buttons carry their icons and the stations their signs: an icon
// on a face, a name on a plate, not flat colour.
TEST_F(HudWindowTest, HudButtonsShowIconsAndStationsTheirSigns) {
  Headless scene(game::HudTestLayout::kBuildIndex, 200);
  const engine::PixelImage& image = TakeShot().image;
  for (const char* button : {"vibrationButton", "IAPButton"})
    EXPECT_GT(Detail(image, scene.RectOf(button)), 0.08f) << button << " shows its icon";
  engine::Rect sign = scene.RectOf("SignSell");
  // The sign hangs from its point with its plate above it, about 100 by 38 pixels.
  engine::Rect plate = {sign.x - 50.0f, sign.y, 100.0f, 38.0f};
  EXPECT_GT(Detail(image, plate), 0.08f) << "the selling point's sign reads";
}

// The map shows its trail of level nodes: the current one in its own colour,
// each node with its number, tick or lock on it.
TEST_F(HudWindowTest, TheMapShowsItsLevelNodes) {
  const Shot& shot = TakeMapShot();
  ASSERT_TRUE(shot.ok) << shot.error;
  Headless scene(game::HudTestLayout::kMapBuildIndex, 120);
  int shown = 0;
  Vec4 current(0.0f), locked(0.0f);
  for (int i = 0; i < game::LevelMapPath::kNodes; ++i) {
    std::string name = "LevelNode" + std::to_string(i);
    engine::Rect r = scene.RectOf(name);
    if (r.width <= 0.0f) continue;
    ++shown;
    EXPECT_GT(Detail(shot.image, r), 0.05f) << name << " has its mark on it";
    const uint8_t* c =
        shot.image.at(static_cast<int>(r.x + r.width * 0.2f),
                      shot.image.height - 1 - static_cast<int>(r.y + r.height * 0.5f));
    Vec4 color = Vec4(c[0], c[1], c[2], 255) / 255.0f;
    if (i == game::LevelMapPath::kCurrentNode) current = color;
    if (i == game::LevelMapPath::kNodes - 1) locked = color;
  }
  EXPECT_GE(shown, 4);
  EXPECT_GT(glm::length(engine::Vec3(current) - engine::Vec3(locked)), 0.2f)
      << "the current level stands out from a locked one";
}

}  // namespace
