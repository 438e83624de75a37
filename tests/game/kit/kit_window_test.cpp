// Runs the real executable in a window under Xvfb on the kit's check scene,
// with a notch's and a home bar's insets, and reads its screenshot: the
// icons are the icon font's glyphs, drawn crisp on their plates inside the
// safe area, and not flat shapes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/WindowShot.h"
#include "game/ui/kit/KitTestScene.h"

namespace {

using engine::Vec2;

constexpr float kTopInset = 40.0f;  // window pixels, as --safe-area gives them
constexpr float kScale = 0.5f;      // canvas units to pixels on the 540 x 960 window

using Shot = test::WindowShot;

const Shot& TakeShot() {
  static Shot shot;
  static bool taken =
      (test::TakeWindowShot(shot, std::string("--scene ") + game::KitTestLayout::kName +
                                      " --frames 10 --safe-area 40,0,30,0"),
       true);
  (void)taken;
  return shot;
}

// One icon's cell as a mask: true where the icon's white shows.
struct Cell {
  std::vector<bool> white;
  int icon = 0, plate = 0, other = 0;
  bool centreIsPlate = false;
};

Cell ReadCell(const std::string& name) {
  game::KitTestLayout l;
  int index = 0;
  while (l.icons[static_cast<size_t>(index)] != name) ++index;
  Vec2 c = l.CellCentre(index);
  Vec2 centre(270.0f + c.x * kScale, kTopInset + c.y * kScale);  // pixels from the top-left
  int half = static_cast<int>((l.cell * 0.5f - 14.0f) * kScale);
  const engine::PixelImage& image = TakeShot().image;
  Cell cell;
  for (int y = -half; y < half; ++y)
    for (int x = -half; x < half; ++x) {
      const uint8_t* p = image.at(static_cast<int>(centre.x) + x, static_cast<int>(centre.y) + y);
      bool white = p[0] > 200 && p[1] > 200 && p[2] > 200;
      bool plate = std::abs(p[0] - l.plate.x * 255) < 30 && std::abs(p[1] - l.plate.y * 255) < 30 &&
                   std::abs(p[2] - l.plate.z * 255) < 30;
      cell.white.push_back(white);
      (white ? cell.icon : plate ? cell.plate : cell.other)++;
    }
  const uint8_t* mid = image.at(static_cast<int>(centre.x), static_cast<int>(centre.y));
  cell.centreIsPlate = mid[0] < 100 && mid[1] < 100 && mid[2] < 100;
  return cell;
}

class KitWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(TakeShot().ok) << TakeShot().error; }
};

TEST_F(KitWindowTest, IconsAreGlyphsOnTheirPlatesNotFlatShapes) {
  for (const char* name : {"coin", "close", "settings", "lock", "fuel"}) {
    Cell cell = ReadCell(name);
    int all = static_cast<int>(cell.white.size());
    EXPECT_GT(cell.icon, all / 20) << name << ": the icon shows";
    EXPECT_LT(cell.icon, all * 3 / 4) << name << ": the icon is a shape, not a filled square";
    EXPECT_GT(cell.plate, all / 5) << name << ": its plate shows around and inside it";
    EXPECT_LT(cell.other, all / 4) << name << ": edges are sharp, with little in between";
  }
  EXPECT_TRUE(ReadCell("settings").centreIsPlate) << "the gear has its hole";
  Cell coin = ReadCell("coin"), close = ReadCell("close");
  int differ = 0;
  for (size_t i = 0; i < coin.white.size(); ++i) differ += coin.white[i] != close.white[i];
  EXPECT_GT(differ, static_cast<int>(coin.white.size()) / 6) << "each icon has its own shape";
}

// Above the safe area's top only the background shows; the top row starts below it.
TEST_F(KitWindowTest, TheTopRowStaysBelowTheNotch) {
  const engine::PixelImage& image = TakeShot().image;
  game::KitTestLayout l;
  for (int y = 0; y < static_cast<int>(kTopInset) - 2; ++y)
    for (int x : {45, 110, 270, 495}) {
      const uint8_t* p = image.at(x, y);
      EXPECT_NEAR(p[2], l.backgroundTop.z * 255, 24) << "at (" << x << ", " << y << ")";
    }
  // The settings button's face is there just below it.
  const uint8_t* face = image.at(45, static_cast<int>(kTopInset + 90 * kScale));
  EXPECT_GT(face[0] + face[1] + face[2], 3 * 150) << "the settings button under the notch";
}

}  // namespace
