// Runs the real executable in a window under Xvfb on the HUD check scene and
// reads its screenshot: the mastery bar held at 70 % shows its fill and its
// empty part where the layout puts them, the first star reached and the
// third not.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "../../store/TempDir.h"
#include "engine/core/JsonField.h"
#include "engine/render/PixelImage.h"
#include "engine/scene/Resources.h"
#include "game/ui/hud/GamePlayUIPanel.h"
#include "game/world/GameWorld.h"
#include "game/world/HudTestScene.h"

namespace {

using engine::Vec2;
using engine::Vec4;

struct Shot {
  bool ok = false;
  std::string error;
  engine::PixelImage image;
  engine::TempDir dir;
};

const Shot& TakeShot() {
  static Shot shot;
  static bool taken = [](Shot* s) {
    auto run = [](const std::string& command, std::string* output) {
      FILE* pipe = popen((command + " 2>&1").c_str(), "r");
      if (!pipe) return -1;
      char buffer[512];
      while (fgets(buffer, sizeof buffer, pipe)) *output += buffer;
      int status = pclose(pipe);
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string ignored, output;
    if (run("command -v xvfb-run", &ignored) != 0 || run("command -v xauth", &ignored) != 0) {
      s->error = "xvfb-run or xauth is missing: run tools/deps.sh";
      return true;
    }
    std::string png = s->dir.File("hud.png");
    // Mesa's driver leaks at shutdown; only that check is switched off.
    int code = run("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1024x1024x24' " +
                       std::string(HARVESTER_BINARY) + " --scene " + game::HudTestLayout::kName +
                       " --frames 200 --ads unavailable --screenshot " + png + " --data-dir " +
                       s->dir.path(),
                   &output);
    if (code != 0)
      s->error = "the window run failed with " + std::to_string(code) + ":\n" + output;
    else if (!engine::ReadPng(png, s->image))
      s->error = "no screenshot was written:\n" + output;
    s->ok = s->error.empty();
    return true;
  }(&shot);
  (void)taken;
  return shot;
}

// Where a point of the mastery bar lands in the picture (pixels from the
// bottom-left): the bar's layout, scaled from the canvas to the window.
struct BarLayout {
  Vec2 centre;
  float width = 0.0f;
  Vec4 fill, enabledStar, disabledStar;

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
  ExpectColor(bar.At(game::GamePlayUIPanel::kFirstStarFill), bar.enabledStar,
              "the first star, reached");
  ExpectColor(bar.At(game::GamePlayUIPanel::kThirdStarFill), bar.disabledStar,
              "the third star, not reached");
}

}  // namespace
