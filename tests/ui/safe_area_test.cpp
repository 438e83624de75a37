// The screen's safe area and the fitter that keeps a screen's content in it.
#include <gtest/gtest.h>

#include <limits>

#include "engine/input/Screen.h"
#include "engine/ui/SafeAreaFitter.h"
#include "ui/UiScene.h"

namespace {

using engine::Vec2;
using engine::Vec4;

TEST(SafeArea, InsetsAreCleanedAndLeaveTheScreenSomething) {
  engine::World world;
  engine::Screen& screen = world.system<engine::Screen>();
  int changes = 0;
  screen.onSafeInsetsChanged.Subscribe([&](Vec4) { ++changes; });
  EXPECT_EQ(screen.safeRect(), Vec4(0, 0, 540, 960)) << "none by default";
  screen.SetSafeInsets({-5.0f, 34.0f, std::numeric_limits<float>::quiet_NaN(), 47.0f});
  EXPECT_EQ(screen.safeInsets(), Vec4(0, 34, 0, 47));
  EXPECT_EQ(screen.safeRect(), Vec4(0, 34, 540, 960 - 34 - 47));
  screen.SetSafeInsets({0, 34, 0, 47});
  EXPECT_EQ(changes, 1) << "only a change is announced";
  screen.SetSafeInsets({400, 0, 400, 0});
  Vec4 r = screen.safeRect();
  EXPECT_GE(r.z, 1.0f) << "insets that cross still leave a pixel";
  EXPECT_LE(r.x + r.z, 540.0f + 400.0f);
}

// Content inside the fitter stays off the notch and the home bar, and
// follows the insets and the screen size as they change.
TEST(SafeArea, TheFitterCoversTheSafeAreaAndFollowsIt) {
  engine::test::UiScene ui;
  engine::Screen& screen = ui.world.system<engine::Screen>();
  screen.SetSafeInsets({10, 34, 20, 47});
  engine::GameObject* go = ui.world.CreateObject("Safe", &ui.canvas->transform());
  go->AddComponent<engine::SafeAreaFitter>();
  auto* rt = go->GetComponent<engine::RectTransform>();
  engine::Rect r = rt->screenRect();
  EXPECT_NEAR(r.x, 10.0f, 1e-3f);
  EXPECT_NEAR(r.y, 34.0f, 1e-3f);
  EXPECT_NEAR(r.width, 540.0f - 30.0f, 1e-3f);
  EXPECT_NEAR(r.height, 960.0f - 81.0f, 1e-3f);
  screen.SetSize(390.0f, 844.0f);
  screen.SetSafeInsets({0, 0, 0, 47});
  ui.Frame();
  r = rt->screenRect();
  EXPECT_NEAR(r.width, 390.0f, 1e-3f);
  EXPECT_NEAR(r.y + r.height, 844.0f - 47.0f, 1e-3f);
}

}  // namespace
