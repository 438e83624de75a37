// Runs the real executable in a window under Xvfb with the upgrade screen
// open (`--scene upgrade-screen`) and reads its screenshot: the rows' coin
// and video buttons must show in their colours where the layout puts them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "../store/TempDir.h"
#include "engine/core/JsonField.h"
#include "engine/render/PixelImage.h"
#include "engine/scene/Resources.h"
#include "game/ui/upgrade/HarvestUpgradePanelBuilder.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

struct Shot {
  std::string error;
  engine::PixelImage image;
  engine::TempDir dir;
};

const Shot& TakeShot() {
  static Shot shot;
  static bool taken = [](Shot* s) {
    std::string png = s->dir.File("upgrade.png");
    std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1024x1024x24' " +
                          std::string(HARVESTER_BINARY) +
                          " --scene upgrade-screen --frames 30 --screenshot " + png +
                          " --data-dir " + s->dir.path() + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[512];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) output += buffer;
    int status = pipe ? pclose(pipe) : -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      s->error = "the window run failed:\n" + output;
    else if (!engine::ReadPng(png, s->image))
      s->error = "no screenshot was written:\n" + output;
    return true;
  }(&shot);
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

void ExpectColor(Vec2 at, const Vec4& expected, const std::string& what) {
  Vec4 got = PixelAt(at);
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(got[k], expected[k], 6.0f / 255.0f) << what << " channel " << k;
}

TEST(UpgradeScreenWindow, ShowsTheGrinderRowsWithTheirButtonsInTheirColours) {
  ASSERT_TRUE(TakeShot().error.empty()) << TakeShot().error;
  engine::JsonField layout = engine::Resources::Load(game::kUpgradeScreenResource);
  engine::JsonField rows = layout["rows"];
  float first = rows["firstY"].AsFloat(), step = rows["step"].AsFloat();
  // The first grinder line costs what a new player holds; the next ones more.
  ExpectColor({290.0f, first}, rows["coinButton"].AsVec4(), "coin button of the first row");
  ExpectColor({290.0f, first - step}, rows["videoButton"].AsVec4(),
              "video button of the second row");
  ExpectColor({290.0f, first - 3 * step}, rows["videoButton"].AsVec4(),
              "video button of the fourth row");
  ExpectColor({0.0f, first - 4 * step - 60.0f}, layout["window"]["color"].AsVec4(),
              "window below the rows");
  ExpectColor({-(layout["tabs"]["size"][0].AsFloat() + layout["tabs"]["gap"].AsFloat()) * 0.5f,
               layout["tabs"]["y"].AsFloat() - 40.0f},
              layout["tabs"]["pressedColor"].AsVec4(), "the pressed grinder tab");
  Vec4 bar = PixelAt({-150.0f - 200.0f, first - 5.0f});
  EXPECT_NEAR(bar.x, rows["barBack"][0].AsFloat(), 6.0f / 255.0f) << "an empty level bar";
}

}  // namespace
