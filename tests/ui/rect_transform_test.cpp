// Layout of anchored rects on canvases that scale to different screens, and
// hit tests that follow scale and rotation.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/input/Screen.h"
#include "support/ParamName.h"

namespace engine {
namespace {

// Rects are compared by their lower-left corner and size, as y grows upwards. The label tells
// which rect failed.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
  EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
  EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

struct LayoutCase {
  Vec2 screen;
  // 0 scales by width / 1080, 1 by height / 1920, and values between blend the two as powers:
  // width ratio^(1 - match) * height ratio^match.
  float match;
  float scale;
  Rect corner, bar, inBar;  // screen pixels
};

class RectLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// corner: top-right badge, pivot at its top-right, 20 in and 30 down.
// bar: bottom strip 50 in from each side, 40 up, 150 tall.
// inBar: 80x60 centred in the bar, 10 to the right.
TEST_P(RectLayoutTest, AnchorsAndPivotsScaleWithTheScreen) {
  const LayoutCase& c = GetParam();
  test::UiScene ui;
  ui.world.system<Screen>().SetSize(c.screen.x, c.screen.y);
  ui.canvas->SetMatchWidthOrHeight(c.match);
  // Checked first, because every pixel rect below is a canvas rect multiplied by this factor.
  EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-4f);

  GameObject* cornerGo = ui.world.CreateObject("corner", &ui.canvas->transform());
  RectTransform* corner = cornerGo->AddComponent<RectTransform>();
  // Both anchors and the pivot are the top-right corner, so the offset runs from there. On
  // 1080x1920 the pivot lands at (1060, 1890) and the lower-left corner at (860, 1790), which is
  // (430, 895) at half scale.
  corner->SetAnchors(Vec2(1.0f), Vec2(1.0f));
  corner->SetPivot(Vec2(1.0f));
  corner->SetAnchoredPosition(Vec2(-20.0f, -30.0f));
  corner->SetSizeDelta(Vec2(200.0f, 100.0f));

  GameObject* barGo = ui.world.CreateObject("bar", &ui.canvas->transform());
  RectTransform* bar = barGo->AddComponent<RectTransform>();
  // The anchors span the parent's width, so the size delta is added to that width: 1080 - 100 =
  // 980. Vertically they meet, so 150 is the height itself.
  bar->SetAnchors(Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f));
  bar->SetPivot(Vec2(0.5f, 0.0f));
  bar->SetAnchoredPosition(Vec2(0.0f, 40.0f));
  bar->SetSizeDelta(Vec2(-100.0f, 150.0f));

  RectTransform* inBar =
      ui.world.CreateObject("inBar", &barGo->transform())->AddComponent<RectTransform>();
  // Anchors and pivot keep their defaults, which this case needs to be the centre. On the 1080
  // wide canvas x is 540 + 10 - 40 = 510 and y is 40 + 75 - 30 = 85.
  inBar->SetAnchoredPosition(Vec2(10.0f, 0.0f));
  inBar->SetSizeDelta(Vec2(80.0f, 60.0f));

  ExpectRect(corner->screenRect(), c.corner, "corner");
  ExpectRect(bar->screenRect(), c.bar, "bar");
  ExpectRect(inBar->screenRect(), c.inBar, "inBar");
  // Dividing by the scale takes pixels back to canvas units, where the size stays 80x60 on every
  // screen.
  ExpectRect(inBar->canvasRect(), Rect{c.inBar.x / c.scale, c.inBar.y / c.scale, 80.0f, 60.0f},
             "inBar canvas");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, RectLayoutTest,
    ::testing::Values(
        // Half-size phone: the 1080x1920 canvas at half a pixel per unit.
        LayoutCase{
            {540, 960}, 0.0f, 0.5f, {430, 895, 100, 50}, {25, 20, 490, 75}, {255, 42.5f, 40, 30}},
        // Taller phone matched on width: the canvas grows to 1080x2340.
        LayoutCase{
            {1080, 2340}, 0.0f, 1.0f, {860, 2210, 200, 100}, {50, 40, 980, 150}, {510, 85, 80, 60}},
        // Wider screen matched on height: the canvas grows to 1440x1920.
        LayoutCase{{1440, 1920},
                   1.0f,
                   1.0f,
                   {1220, 1790, 200, 100},
                   {50, 40, 1340, 150},
                   {690, 85, 80, 60}},
        // Square window, half way: sqrt(1 * 0.5625) = 0.75, a 1440x1440 canvas.
        LayoutCase{{1080, 1080},
                   0.5f,
                   0.75f,
                   {915, 982.5f, 150, 75},
                   {37.5f, 30, 1005, 112.5f},
                   {517.5f, 63.75f, 60, 45}}),
    [](const testing::TestParamInfo<LayoutCase>& info) {
      const LayoutCase& c = info.param;
      // GoogleTest wants unique names made of letters, digits and underscores, so the match goes
      // in as a whole percentage: 0.5 becomes 50.
      return ::test::NameFromInt(static_cast<long long>(c.screen.x)) + "x" +
             ::test::NameFromInt(static_cast<long long>(c.screen.y)) + "_match_" +
             ::test::NameFromInt(static_cast<long long>(c.match * 100.0f));
    });

TEST(RectTransform, PivotPositionCanBeSetInTheParentsSpace) {
  test::UiScene ui;
  RectTransform* rt = ui.AddRect("r", nullptr, Vec2(100.0f, 100.0f), Vec2(50.0f));
  rt->SetAnchors(Vec2(0.25f, 0.5f), Vec2(0.75f, 0.5f));
  rt->SetPivot(Vec2(0.0f, 1.0f));
  // The setter has to allow for the spread anchors and the corner pivot. With the pivot at the top
  // left, the position fixes the rect's left and top edges, which are the ones checked below.
  rt->SetLocalPivotPosition(Vec2(-200.0f, 300.0f));  // the canvas's origin is its centre
  EXPECT_NEAR(rt->localPivotPosition().x, -200.0f, 1e-3f);
  EXPECT_NEAR(rt->localPivotPosition().y, 300.0f, 1e-3f);
  Rect r = rt->canvasRect();
  EXPECT_NEAR(r.x, 540.0f - 200.0f, 1e-3f);
  EXPECT_NEAR(r.y + r.height, 960.0f + 300.0f, 1e-3f);
}

// A turned parent with an unevenly scaled child makes the order of the steps matter: the inverse
// must undo them in reverse.
TEST(RectTransform, ScreenAndLocalPointsRoundTripThroughScaleAndRotation) {
  test::UiScene ui;
  RectTransform* parent = ui.AddRect("p", nullptr, Vec2(400.0f, 700.0f), Vec2(300.0f));
  parent->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, 30.0f));
  RectTransform* child = ui.AddRect("c", &parent->transform(), Vec2(50.0f, 80.0f), Vec2(40.0f));
  child->transform().SetLocalScale(Vec3(1.5f, 0.5f, 1.0f));
  // The pivot, a point with unequal coordinates that would show swapped axes, and the top-left
  // corner of the 40x40 rect.
  for (Vec2 local : {Vec2(0.0f), Vec2(10.0f, -7.0f), Vec2(-20.0f, 20.0f)}) {
    Vec2 back = child->ScreenToLocalPoint(child->LocalToScreenPoint(local));
    EXPECT_NEAR(back.x, local.x, 1e-3f);
    EXPECT_NEAR(back.y, local.y, 1e-3f);
  }
}

struct HitCase {
  const char* name;
  Vec3 scale;
  float rotationZ;
  Vec2 offset;  // canvas units from the rect's centre
  bool hit;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class RectHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(RectHitTest, FollowsScaleAndRotation) {
  const HitCase& c = GetParam();
  test::UiScene ui;
  Vec2 centre(540.0f, 960.0f);
  RectTransform* rt = ui.AddRect("box", nullptr, centre, Vec2(200.0f, 100.0f));
  rt->transform().SetLocalScale(c.scale);
  rt->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, c.rotationZ));
  // Px turns the canvas point into screen pixels. The offset itself is neither scaled nor turned
  // with the box.
  EXPECT_EQ(rt->ContainsScreenPoint(ui.Px(centre + c.offset)), c.hit) << c.name;
}

// The box reaches 100 sideways and 50 up from its centre. Doubled it reaches 200 and 100, so {190,
// 90} hits; halved it reaches 50, so 60 misses. A quarter turn swaps the two reaches. A zero scale
// cannot be inverted, so even the centre must miss.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectHitTest,
    ::testing::Values(HitCase{"inside", {1, 1, 1}, 0, {90, 40}, true},
                      HitCase{"past the right edge", {1, 1, 1}, 0, {110, 0}, false},
                      HitCase{"doubled reaches further", {2, 2, 1}, 0, {190, 90}, true},
                      HitCase{"halved shrinks", {0.5f, 0.5f, 1}, 0, {60, 0}, false},
                      HitCase{"quarter turn: tall now", {1, 1, 1}, 90, {0, 90}, true},
                      HitCase{"quarter turn: narrow now", {1, 1, 1}, 90, {90, 0}, false},
                      HitCase{"zero scale hits nothing", {0, 0, 1}, 0, {0, 0}, false}),
    ::test::ByCaseName());

// The plain object has no rect of its own, so the leaf must stretch against the nearest ancestor
// that has one, the panel.
TEST(RectTransform, ObjectsWithoutARectAreSkippedInTheChain) {
  test::UiScene ui;
  RectTransform* panel = ui.AddRect("panel", nullptr, Vec2(300.0f, 300.0f), Vec2(200.0f));
  GameObject* plain = ui.world.CreateObject("plain", &panel->transform());
  RectTransform* leaf =
      ui.world.CreateObject("leaf", &plain->transform())->AddComponent<RectTransform>();
  leaf->Stretch();
  ExpectRect(leaf->canvasRect(), panel->canvasRect(), "leaf fills the panel");
}

}  // namespace
}  // namespace engine
