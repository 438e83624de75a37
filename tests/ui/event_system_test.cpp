// Tap routing: clicks, the topmost widget, canvas groups that block or let
// taps through, non-interactable widgets and "is the pointer over UI".
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "support/ParamName.h"

namespace engine {
namespace {

// The middle of the 1080x1920 canvas. A kSize button here spans x 390 to 690 and y 900 to 1020,
// the bounds that the offsets in the tests below are chosen against.
const Vec2 kCentre(540.0f, 960.0f);
const Vec2 kSize(300.0f, 120.0f);

// Supplies a fresh scene and a click counter for each test. Buttons keep a pointer to their
// counter, so a counter local to a test must not be clicked after that test's body ends.
class EventSystemTest : public ::testing::Test {
 protected:
  test::UiScene ui;
  int clicks = 0;
};

// The half size is 150 by 60, so an offset of (140, 50) is just inside the corner and 160 across
// is 10 units past the edge.
TEST_F(EventSystemTest, TapOnAButtonClicksItOnce) {
  ui.AddButton("b", nullptr, kCentre, kSize, &clicks);
  ui.Tap(kCentre + Vec2(140.0f, 50.0f));
  EXPECT_EQ(clicks, 1);
  ui.Tap(kCentre + Vec2(160.0f, 0.0f));  // just outside
  EXPECT_EQ(clicks, 1);
}

// Both events arrive before the world steps, so a check of which fingers are down at the frame
// would miss the tap.
TEST_F(EventSystemTest, QuickTapBetweenFramesStillClicks) {
  ui.AddButton("b", nullptr, kCentre, kSize, &clicks);
  ui.Press(kCentre);
  ui.Release(kCentre);
  ui.Frame();
  EXPECT_EQ(clicks, 1);
}

// The pressed look follows the finger off the button and back, while the press itself stays with
// the button. Only where the finger is released decides the click.
TEST_F(EventSystemTest, PressedWhileHeldOverAndNoClickWhenReleasedOff) {
  Button* b = ui.AddButton("b", nullptr, kCentre, kSize, &clicks);
  ui.Press(kCentre);
  ui.Frame();
  EXPECT_TRUE(b->isPressed());
  ui.Drag(kCentre + Vec2(400.0f, 0.0f));
  ui.Frame();
  EXPECT_FALSE(b->isPressed());
  ui.Drag(kCentre + Vec2(10.0f, 0.0f));
  ui.Frame();
  EXPECT_TRUE(b->isPressed()) << "back over it";
  ui.Drag(kCentre + Vec2(400.0f, 0.0f));
  ui.Release(kCentre + Vec2(400.0f, 0.0f));
  ui.Frame();
  EXPECT_FALSE(b->isPressed());
  EXPECT_EQ(clicks, 0);
}

// The second button spans y 1300 to 1420, clear of the first. A click needs press and release on
// the same button, so neither counter moves.
TEST_F(EventSystemTest, ReleasingOverAnotherButtonClicksNeither) {
  int other = 0;
  ui.AddButton("a", nullptr, kCentre, kSize, &clicks);
  ui.AddButton("b", nullptr, kCentre + Vec2(0.0f, 400.0f), kSize, &other);
  ui.Press(kCentre);
  ui.Frame();
  ui.Drag(kCentre + Vec2(0.0f, 400.0f));
  ui.Release(kCentre + Vec2(0.0f, 400.0f));
  ui.Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(other, 0);
}

// The finger is still over the button when the touch is cancelled, so position alone must not turn
// the end of a touch into a click.
TEST_F(EventSystemTest, CancelledTouchDoesNotClick) {
  ui.AddButton("b", nullptr, kCentre, kSize, &clicks);
  ui.Press(kCentre);
  ui.Frame();
  ui.input.CancelAll();
  ui.Frame();
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, TextOnAButtonPassesTheTapToTheButton) {
  Button* b = ui.AddButton("b", nullptr, kCentre, kSize, &clicks);
  GameObject* label = ui.world.CreateObject("label", &b->transform());
  // Stretched over the whole button, so the tap lands within the label's rect too.
  RectTransform::Require(*label).Stretch();
  label->AddComponent<Text>()->SetText("Upgrade");
  ui.Tap(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, LaterSiblingIsOnTop) {
  int below = 0, above = 0;
  ui.AddButton("below", nullptr, kCentre, kSize, &below);
  ui.AddButton("above", nullptr, kCentre + Vec2(100.0f, 0.0f), kSize, &above);
  // The upper button spans x 490 to 790. This tap at 590 is inside both, while the later one at
  // 440 is left of the upper button.
  ui.Tap(kCentre + Vec2(50.0f, 0.0f));  // where they overlap
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  ui.Tap(kCentre - Vec2(100.0f, 0.0f));  // only the lower one is here
  EXPECT_EQ(below, 1);
}

TEST_F(EventSystemTest, ChildIsOnTopOfItsParent) {
  int parent = 0, child = 0;
  Button* p = ui.AddButton("parent", nullptr, kCentre, Vec2(600.0f), &parent);
  // The parent spans 600 units each way, so (300, 300) from its lower-left corner is kCentre
  // again. The last tap, at (790, 1210), is inside the parent but outside the child.
  ui.AddButton("child", &p->transform(), Vec2(300.0f), kSize, &child);  // the parent's middle
  ui.Tap(kCentre);
  EXPECT_EQ(child, 1);
  EXPECT_EQ(parent, 0);
  ui.Tap(kCentre + Vec2(250.0f));
  EXPECT_EQ(parent, 1);
}

// Creation order alone would put the HUD on top, so the first tap shows that sort order is
// compared first. Lowering it to -1 afterwards takes effect without rebuilding anything.
TEST_F(EventSystemTest, HigherSortOrderBeatsHierarchy) {
  int popup = 0, hud = 0;
  Canvas* popupCanvas = ui.AddCanvas("Popups", 5);  // made first, drawn last
  ui.AddButton("ok", &popupCanvas->transform(), kCentre, kSize, &popup);
  Canvas* hudCanvas = ui.AddCanvas("Hud", 0);
  ui.AddButton("hud", &hudCanvas->transform(), kCentre, kSize, &hud);
  ui.Tap(kCentre);
  EXPECT_EQ(popup, 1);
  EXPECT_EQ(hud, 0);

  popupCanvas->SetSortOrder(-1);
  ui.Tap(kCentre);
  EXPECT_EQ(hud, 1);
}

// Creation order breaks the tie. If canvases were ranked by when they were last enabled, the older
// one would win the second tap.
TEST_F(EventSystemTest, OfEqualSortOrderTheCanvasMadeLaterStaysOnTopAcrossReenabling) {
  int first = 0, second = 0;
  Canvas* a = ui.AddCanvas("A", 2);
  ui.AddButton("a", &a->transform(), kCentre, kSize, &first);
  Canvas* b = ui.AddCanvas("B", 2);
  ui.AddButton("b", &b->transform(), kCentre, kSize, &second);
  // Switching the older canvas off and on must not move it over the newer one.
  a->gameObject().SetActive(false);
  ui.Tap(kCentre);
  EXPECT_EQ(second, 1);
  a->gameObject().SetActive(true);
  ui.Tap(kCentre);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(first, 0);
  // Switches off the canvas component only. Its button's object stays active, yet the tap must go
  // to the older canvas.
  b->SetEnabled(false);
  ui.Tap(kCentre);
  EXPECT_EQ(first, 1) << "a disabled canvas takes no taps";
}

// A full-screen overlay (an image under a canvas group) over a button.
struct OverlayCase {
  // Has spaces and punctuation that GoogleTest does not accept in test names, so the suite passes
  // it through ByCaseName.
  const char* name;
  bool blocksRaycasts;
  bool interactable;
  bool overlayHasButton;
  int buttonClicks, overlayClicks;
  // True in every row: where the overlay lets the tap through, the button beneath is still UI at
  // that point.
  bool overUI;
};
void PrintTo(const OverlayCase& c, std::ostream* os) { *os << c.name; }

class OverlayTest : public ::testing::TestWithParam<OverlayCase> {};

// The panel is made after the button, so it is on top, and its 2000-unit shade covers the whole
// canvas. The group's two flags are independent: blocking decides whether the tap stops here,
// interactable whether a button that receives it may click.
TEST_P(OverlayTest, TapsStopAtTheOverlayOrPassThrough) {
  const OverlayCase& c = GetParam();
  test::UiScene ui;
  int button = 0, overlay = 0;
  ui.AddButton("button", nullptr, kCentre, kSize, &button);
  GameObject* panel = ui.world.CreateObject("overlay", &ui.canvas->transform());
  RectTransform::Require(*panel).Stretch();
  CanvasGroup* group = panel->AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(c.blocksRaycasts);
  group->SetInteractable(c.interactable);
  if (c.overlayHasButton)
    ui.AddButton("shade", &panel->transform(), kCentre, Vec2(2000.0f), &overlay);
  else
    ui.AddImage("shade", &panel->transform(), kCentre, Vec2(2000.0f));

  ui.Tap(kCentre);
  EXPECT_EQ(button, c.buttonClicks) << c.name;
  EXPECT_EQ(overlay, c.overlayClicks) << c.name;
  EXPECT_EQ(ui.events.IsPointerOverUI(), c.overUI) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Groups, OverlayTest,
    ::testing::Values(
        OverlayCase{"blocking image absorbs the tap", true, true, false, 0, 0, true},
        OverlayCase{"blocking button takes it", true, true, true, 0, 1, true},
        OverlayCase{"non-interactable button still blocks", true, false, true, 0, 0, true},
        OverlayCase{"non-blocking lets it through", false, true, true, 1, 0, true},
        OverlayCase{"non-blocking, non-interactable", false, false, false, 1, 0, true}),
    ::test::ByCaseName());

// Both buttons share one rect. The switched-off one must swallow the tap rather than hand it to
// the one below.
TEST_F(EventSystemTest, NonInteractableButtonBlocksButDoesNotClick) {
  int below = 0;
  ui.AddButton("below", nullptr, kCentre, kSize, &below);
  Button* top = ui.AddButton("top", nullptr, kCentre, kSize, &clicks);
  top->SetInteractable(false);
  ui.Tap(kCentre);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(below, 0);
  EXPECT_FALSE(top->isPressed());
  top->SetInteractable(true);
  ui.Tap(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, SwitchedOffMidPressDoesNotClick) {
  GameObject* panel = ui.world.CreateObject("panel", &ui.canvas->transform());
  RectTransform::Require(*panel).Stretch();
  CanvasGroup* group = panel->AddComponent<CanvasGroup>();
  Button* b = ui.AddButton("b", &panel->transform(), kCentre, kSize, &clicks);
  ui.Press(kCentre);
  ui.Frame();
  EXPECT_TRUE(b->isPressed());
  group->SetInteractable(false);
  // Checked before any frame runs, so switching the group off has to end the pressed state at
  // once.
  EXPECT_FALSE(b->isPressed());
  ui.Release(kCentre);
  ui.Frame();
  EXPECT_EQ(clicks, 0);
}

// The finger outlives the button it pressed. The release must not reach the destroyed button, and
// finger 0 must end up with no button recorded.
TEST_F(EventSystemTest, ButtonDestroyedMidPressIsForgotten) {
  Button* b = ui.AddButton("b", nullptr, kCentre, kSize, &clicks);
  ui.Press(kCentre);
  ui.Frame();
  ui.world.Destroy(&b->gameObject());
  ui.Frame();
  ui.Release(kCentre);
  ui.Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ui.events.pressedBy(0), nullptr);
}

// Fingers lift in the opposite order to their presses, so each press has to be remembered by
// finger id.
TEST_F(EventSystemTest, EachFingerPressesItsOwnButton) {
  int other = 0;
  ui.AddButton("a", nullptr, kCentre, kSize, &clicks);
  ui.AddButton("b", nullptr, kCentre + Vec2(0.0f, 400.0f), kSize, &other);
  ui.Press(kCentre, 1);
  ui.Press(kCentre + Vec2(0.0f, 400.0f), 2);
  ui.Frame();
  ui.Release(kCentre + Vec2(0.0f, 400.0f), 2);
  ui.Frame();
  EXPECT_EQ(other, 1);
  EXPECT_EQ(clicks, 0);
  ui.Release(kCentre, 1);
  ui.Frame();
  EXPECT_EQ(clicks, 1);
}

// The query takes screen pixels, hence Px: kCentre becomes (270, 480). No frame is stepped between
// changes, so each switch must show in the very next call.
TEST_F(EventSystemTest, PointerOverUIOnlyCountsLiveRaycastTargets) {
  Image* image = ui.AddImage("panel", nullptr, kCentre, kSize);
  Vec2 on = ui.Px(kCentre), off = ui.Px(kCentre + Vec2(0.0f, 500.0f));
  EXPECT_TRUE(ui.events.IsPointOverUI(on));
  EXPECT_FALSE(ui.events.IsPointOverUI(off));

  image->SetRaycastTarget(false);
  EXPECT_FALSE(ui.events.IsPointOverUI(on)) << "not a raycast target";
  image->SetRaycastTarget(true);
  image->gameObject().SetActive(false);
  EXPECT_FALSE(ui.events.IsPointOverUI(on)) << "inactive";
  image->gameObject().SetActive(true);
  ui.canvas->SetEnabled(false);
  EXPECT_FALSE(ui.events.IsPointOverUI(on)) << "canvas off";
  ui.canvas->SetEnabled(true);
  EXPECT_TRUE(ui.events.IsPointOverUI(on));
}

TEST_F(EventSystemTest, PointerOverUIFollowsTheFingerAndThePrimaryPointer) {
  ui.AddImage("panel", nullptr, kCentre, kSize);
  ui.Press(kCentre, 4);
  ui.Press(kCentre + Vec2(0.0f, 500.0f), 5);
  ui.Frame();
  // With no id the question is about the primary pointer, here finger 4, which went down first.
  EXPECT_TRUE(ui.events.IsPointerOverUI());
  EXPECT_TRUE(ui.events.IsPointerOverUI(4));
  EXPECT_FALSE(ui.events.IsPointerOverUI(5));
  EXPECT_FALSE(ui.events.IsPointerOverUI(6)) << "no such finger";
}

// Unlike a tap, the raycast also reports what lies behind the front widget.
TEST_F(EventSystemTest, RaycastListsTopmostFirst) {
  Image* back = ui.AddImage("back", nullptr, kCentre, Vec2(800.0f));
  Image* front = ui.AddImage("front", nullptr, kCentre, kSize);
  std::vector<Graphic*> hits = ui.events.RaycastAll(ui.Px(kCentre));
  // Must stop the test on failure, since the next lines index both entries.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0], front);
  EXPECT_EQ(hits[1], back);
}

}  // namespace
}  // namespace engine
