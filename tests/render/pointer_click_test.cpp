// The platform pointer, through InputPointerSink and Input, reaching the
// widgets of a built UI: what the desktop mouse and the browser's touches do.
#include <gtest/gtest.h>

#include "engine/input/InputPointerSink.h"
#include "support/ParamName.h"
#include "ui/UiScene.h"

namespace {

using engine::Vec2;

struct ClickCase {
  const char* name;
  Vec2 down, up;  // canvas units
  bool cancel;
  bool pressedWhileHeld;
  int clicks;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class PointerClickTest : public ::testing::TestWithParam<ClickCase> {};

// A 200 x 100 button centred on (300, 300), its right quarter under a cover
// image drawn later (so on top).
TEST_P(PointerClickTest, ReachesTheButtonUnderThePointer) {
  const ClickCase& c = GetParam();
  engine::test::UiScene ui;
  int clicks = 0;
  engine::Button* button = ui.AddButton("Play", nullptr, {300, 300}, {200, 100}, &clicks);
  ui.AddImage("Cover", nullptr, {375, 300}, {50, 100});
  engine::InputPointerSink sink(ui.world);

  Vec2 down = ui.Px(c.down), up = ui.Px(c.up);
  sink.PointerDown(engine::PointerSink::kMousePointer, down.x, down.y);
  EXPECT_EQ(button->isPressed(), c.pressedWhileHeld);
  ui.Frame();
  sink.PointerMove(engine::PointerSink::kMousePointer, up.x, up.y);
  if (c.cancel)
    sink.PointerCancel(engine::PointerSink::kMousePointer);
  else
    sink.PointerUp(engine::PointerSink::kMousePointer, up.x, up.y);
  ui.Frame();
  ui.Frame();
  EXPECT_EQ(clicks, c.clicks);
  EXPECT_FALSE(button->isPressed());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointerClickTest,
    ::testing::Values(ClickCase{"tap", {250, 300}, {260, 310}, false, true, 1},
                      ClickCase{"released off it", {250, 300}, {600, 300}, false, true, 0},
                      ClickCase{"pressed beside it", {150, 300}, {250, 300}, false, false, 0},
                      ClickCase{"covered part", {380, 300}, {380, 300}, false, false, 0},
                      ClickCase{"cancelled", {250, 300}, {250, 300}, true, true, 0}),
    ::test::ByCaseName());

}  // namespace
