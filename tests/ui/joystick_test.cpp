// The virtual joystick: values for drags (dead zone, clamping, snapping),
// floating, fixed and dynamic centring, fingers and release.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/input/Screen.h"
#include "engine/ui/VirtualJoystick.h"
#include "support/ParamName.h"

namespace engine {
namespace {

// A full-screen stick area with a 200-unit ring (radius 100) in its middle.
class JoystickScene {
 public:
  // The area covers the whole canvas and the ring hangs from it, with the knob inside the ring, so
  // moving the ring carries the knob along.
  JoystickScene() {
    GameObject* area = ui.world.CreateObject("joystick", &ui.canvas->transform());
    RectTransform::Require(*area).Stretch();
    // Fully transparent, yet the tests expect presses anywhere in the area to reach the stick, so
    // zero alpha must not stop hits.
    area->AddComponent<Image>()->SetColor(Vec4(0.0f));
    stick = area->AddComponent<VirtualJoystick>();
    background = ui.AddImage("ring", &area->transform(), Vec2(0.0f), Vec2(200.0f))->rectTransform();
    // With both anchors in the middle, the anchored position of zero given above means the centre
    // of the area.
    background->SetAnchors(Vec2(0.5f), Vec2(0.5f));
    handle =
        ui.AddImage("knob", &background->transform(), Vec2(0.0f), Vec2(80.0f))->rectTransform();
    handle->SetAnchors(Vec2(0.5f), Vec2(0.5f));
    stick->SetBackground(background);
    stick->SetHandle(handle);
    // Both callbacks capture this, so a scene must stay where it was built and not be copied or
    // moved.
    stick->onDragStart.Subscribe([this] { ++starts; });
    stick->onDragEnd.Subscribe([this] { ++ends; });
  }
  Vec2 CanvasCentreOf(RectTransform* rt) const { return rt->LocalToCanvasPoint(Vec2(0.0f)); }

  test::UiScene ui;
  VirtualJoystick* stick = nullptr;
  RectTransform* background = nullptr;
  RectTransform* handle = nullptr;
  int starts = 0, ends = 0;
};

// It lies 240 left of and 360 below the middle of the 1080x1920 canvas, far outside the ring's
// radius of 100, so measuring from the resting ring would give a clamped value instead of zero.
const Vec2 kPress(300.0f, 600.0f);  // away from the ring's resting place

struct DragCase {
  const char* name;
  Vec2 drag;  // canvas units from where the finger went down
  float deadZone;
  bool snapX, snapY;
  // Expected axis values: the drag divided by the radius of 100, shortened to length 1 if longer.
  // A drag of {-240, 320} is 400 long, which gives -0.6 and 0.8.
  float h, v;
};
// GoogleTest finds this through the argument's namespace and prints the case name instead of the
// struct's bytes.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class JoystickDragTest : public ::testing::TestWithParam<DragCase> {};

// No mode is set, so the stick floats: the press brings the ring under the finger and the drag is
// then measured from that point.
TEST_P(JoystickDragTest, ValuesForADrag) {
  const DragCase& c = GetParam();
  JoystickScene s;
  s.stick->SetDeadZone(c.deadZone);
  s.stick->SetSnapX(c.snapX);
  s.stick->SetSnapY(c.snapY);
  s.ui.Press(kPress);
  s.ui.Frame();
  s.ui.Drag(kPress + c.drag);
  s.ui.Frame();
  EXPECT_NEAR(s.stick->Horizontal(), c.h, 1e-4f) << c.name;
  EXPECT_NEAR(s.stick->Vertical(), c.v, 1e-4f) << c.name;
  // Horizontal and Vertical may both be 1 after snapping, but Direction must still fit the unit
  // circle. The small margin allows for float rounding.
  EXPECT_LE(glm::length(s.stick->Direction()), 1.0f + 1e-5f) << c.name;
  EXPECT_LE(glm::length(s.stick->rawInput()), 1.0f + 1e-5f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Drags, JoystickDragTest,
    ::testing::Values(
        DragCase{"half right", {50, 0}, 0, false, false, 0.5f, 0},
        DragCase{"full down", {0, -100}, 0, false, false, 0, -1},
        DragCase{"far right clamps", {300, 0}, 0, false, false, 1, 0},
        DragCase{"diagonal is not faster", {100, 100}, 0, false, false, 0.70711f, 0.70711f},
        DragCase{"far diagonal clamps to the circle", {-240, 320}, 0, false, false, -0.6f, 0.8f},
        DragCase{"inside the dead zone", {20, 0}, 0.3f, false, false, 0, 0},
        DragCase{"past the dead zone keeps its value", {40, 0}, 0.3f, false, false, 0.4f, 0},
        DragCase{"dead zone is round", {20, 20}, 0.3f, false, false, 0, 0},
        DragCase{"snapped x rounds up", {60, 20}, 0, true, false, 1, 0.2f},
        DragCase{"snapped x rounds down", {30, 20}, 0, true, false, 0, 0.2f},
        DragCase{"snapped y", {-20, -70}, 0, false, true, -0.2f, -1},
        DragCase{"both snapped", {70, 70}, 0, true, true, 1, 1}),
    ::test::ByCaseName());

TEST(VirtualJoystick, BothSnappedDiagonalDirectionIsUnitLength) {
  JoystickScene s;
  s.stick->SetSnapX(true);
  s.stick->SetSnapY(true);
  s.ui.Press(kPress);
  s.ui.Drag(kPress + Vec2(-70.0f, 70.0f));
  s.ui.Frame();
  // Snapping turns (-0.7, 0.7) into (-1, 1), which is 1.414 long; Direction scales that back to
  // length 1, hence 0.70711 on each axis.
  EXPECT_NEAR(s.stick->Direction().x, -0.70711f, 1e-4f);
  EXPECT_NEAR(s.stick->Direction().y, 0.70711f, 1e-4f);
}

TEST(VirtualJoystick, FloatingRingCentresOnTheTouchAndReturnsOnRelease) {
  JoystickScene s;
  // Read before the press, because a floating ring moves as soon as it is touched.
  Vec2 rest = s.CanvasCentreOf(s.background);
  s.ui.Press(kPress);
  s.ui.Frame();
  EXPECT_TRUE(s.stick->isHeld());
  EXPECT_NEAR(glm::distance(s.CanvasCentreOf(s.background), kPress), 0.0f, 1e-3f);
  EXPECT_EQ(s.stick->Direction(), Vec2(0.0f)) << "a touch that has not moved pushes nowhere";

  s.ui.Drag(kPress + Vec2(0.0f, 40.0f));
  s.ui.Frame();
  // A drag of 40 is inside the radius of 100, so the knob sits exactly under the finger.
  EXPECT_NEAR(glm::distance(s.CanvasCentreOf(s.handle), kPress + Vec2(0.0f, 40.0f)), 0.0f, 1e-3f);

  s.ui.Release(kPress + Vec2(0.0f, 40.0f));
  s.ui.Frame();
  EXPECT_FALSE(s.stick->isHeld());
  EXPECT_EQ(s.stick->Direction(), Vec2(0.0f));
  EXPECT_NEAR(glm::distance(s.CanvasCentreOf(s.background), rest), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(s.CanvasCentreOf(s.handle), rest), 0.0f, 1e-3f);
  EXPECT_EQ(s.starts, 1);
  EXPECT_EQ(s.ends, 1);
}

TEST(VirtualJoystick, FixedStickMeasuresFromTheRing) {
  JoystickScene s;
  s.stick->SetMode(JoystickMode::Fixed);
  Vec2 ring = s.CanvasCentreOf(s.background);
  // There is no drag here: a fixed stick already reads -50 / 100 from the press itself, where a
  // floating one would read zero.
  s.ui.Press(ring + Vec2(-50.0f, 0.0f));
  s.ui.Frame();
  EXPECT_NEAR(s.stick->Horizontal(), -0.5f, 1e-4f);
  EXPECT_NEAR(glm::distance(s.CanvasCentreOf(s.background), ring), 0.0f, 1e-3f);
}

TEST(VirtualJoystick, DynamicStickFollowsAFingerPastItsEdge) {
  JoystickScene s;
  s.stick->SetMode(JoystickMode::Dynamic);
  s.ui.Press(kPress);
  s.ui.Drag(kPress + Vec2(300.0f, 0.0f));
  s.ui.Frame();
  EXPECT_NEAR(s.stick->Horizontal(), 1.0f, 1e-4f);
  // The finger is 300 out and the ring reaches only 100, so the ring moves 200 to keep the finger
  // on its edge.
  EXPECT_NEAR(glm::distance(s.CanvasCentreOf(s.background), kPress + Vec2(200.0f, 0.0f)), 0.0f,
              1e-3f);
  // Now the finger is 50 left of the moved centre, inside the ring, so the ring stays and the
  // value is (150 - 200) / 100.
  s.ui.Drag(kPress + Vec2(150.0f, 0.0f));
  s.ui.Frame();
  EXPECT_NEAR(s.stick->Horizontal(), -0.5f, 1e-4f) << "measured from where the ring was dragged to";
}

TEST(VirtualJoystick, RadiusIsInCanvasUnitsOnAnyScreen) {
  JoystickScene s;
  // This takes the canvas scale from 0.5 to 1. It comes before the press so that the whole gesture
  // runs at one scale, and 25 units must still read as 25 / 100.
  s.ui.world.system<Screen>().SetSize(1080.0f, 2340.0f);
  s.ui.canvas->SetMatchWidthOrHeight(0.0f);
  s.ui.Press(kPress);
  s.ui.Drag(kPress + Vec2(0.0f, 25.0f));
  s.ui.Frame();
  EXPECT_NEAR(s.stick->Vertical(), 0.25f, 1e-4f);
}

TEST(VirtualJoystick, SecondFingerDoesNotTakeOver) {
  JoystickScene s;
  s.ui.Press(kPress, 1);
  s.ui.Drag(kPress + Vec2(50.0f, 0.0f), 1);
  s.ui.Press(kPress + Vec2(0.0f, 500.0f), 2);
  s.ui.Frame();
  s.ui.Drag(kPress + Vec2(0.0f, 400.0f), 2);
  s.ui.Release(kPress + Vec2(0.0f, 400.0f), 2);
  s.ui.Frame();
  // Finger 2 is already up and finger 1 sends nothing new, so this frame checks that the first
  // finger's hold and value last without fresh input.
  s.ui.Frame();
  EXPECT_TRUE(s.stick->isHeld());
  EXPECT_NEAR(s.stick->Horizontal(), 0.5f, 1e-4f);
  EXPECT_NEAR(s.stick->Vertical(), 0.0f, 1e-4f);
}

TEST(VirtualJoystick, LetsGoWhenSwitchedOffOrHidden) {
  JoystickScene s;
  s.ui.Press(kPress);
  s.ui.Drag(kPress + Vec2(80.0f, 0.0f));
  s.ui.Frame();
  s.stick->SetInteractable(false);
  // No frame runs in between: switching off must zero the value and report the end of the drag
  // within the call.
  EXPECT_EQ(s.stick->Horizontal(), 0.0f);
  EXPECT_EQ(s.ends, 1);
  s.ui.Release(kPress);
  s.ui.Frame();

  s.ui.Press(kPress);
  s.ui.Drag(kPress + Vec2(80.0f, 0.0f));
  s.ui.Frame();
  EXPECT_FALSE(s.stick->isHeld()) << "a switched-off stick takes no press";

  s.stick->SetInteractable(true);
  // The finger went down while the stick was off, so it is lifted first and the stick gets a new
  // press to start from.
  s.ui.Release(kPress);
  s.ui.Frame();
  s.ui.Press(kPress);
  s.ui.Drag(kPress + Vec2(80.0f, 0.0f));
  s.ui.Frame();
  EXPECT_NEAR(s.stick->Horizontal(), 0.8f, 1e-4f);
  // Hiding the object must also drop the hold at once, before another frame.
  s.stick->gameObject().SetActive(false);
  EXPECT_EQ(s.stick->Horizontal(), 0.0f);
  EXPECT_FALSE(s.stick->isHeld());
}

TEST(VirtualJoystick, AButtonOverTheAreaTakesItsTap) {
  JoystickScene s;
  int clicks = 0;
  // The button lies inside the stick's full-screen area, so both are under this press and only the
  // button may take it.
  s.ui.AddButton("pause", nullptr, Vec2(900.0f, 1800.0f), Vec2(120.0f), &clicks);
  s.ui.Press(Vec2(900.0f, 1800.0f));
  s.ui.Frame();
  EXPECT_FALSE(s.stick->isHeld());
  s.ui.Release(Vec2(900.0f, 1800.0f));
  s.ui.Frame();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
