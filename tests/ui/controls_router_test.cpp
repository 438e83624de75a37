// The keyboard and gamepad in the UI: steering holds the on-screen stick
// with a finger of its own, a real finger on the stick keeps it, a covered
// stick waits, and "back" taps the close button of the screen on top.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/input/Controls.h"
#include "engine/ui/ControlsRouter.h"
#include "engine/ui/VirtualJoystick.h"

namespace engine {
namespace {

// A full-screen stick is built for each test and run through one frame before the test body
// starts. Its image is fully transparent but still gives touches something to land on. Tests feed
// keys or a pad in through controls(), step the world and read the result from the stick.
class ControlsRouterTest : public testing::Test {
 protected:
  ControlsRouterTest() {
    GameObject* area = ui.world.CreateObject("joystick", &ui.canvas->transform());
    RectTransform::Require(*area).Stretch();
    area->AddComponent<Image>()->SetColor(Vec4(0.0f));
    stick = area->AddComponent<VirtualJoystick>();
    stick->SetRadius(100.0f);
    ui.Frame();
  }
  Controls& controls() { return ui.world.system<Controls>(); }

  test::UiScene ui;
  VirtualJoystick* stick = nullptr;
};

TEST_F(ControlsRouterTest, HeldKeysHoldTheStickAtTheirDeflectionAndLetGoWithTheKeys) {
  controls().SetKey(Key::W, true);
  ui.Frame();
  EXPECT_EQ(stick->fingerId(), ControlsRouter::kSteeringFinger);
  EXPECT_FLOAT_EQ(stick->Vertical(), 1.0f);
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
  const Touch* finger = ui.input.FindTouch(ControlsRouter::kSteeringFinger);
  ASSERT_NE(finger, nullptr) << "the game sees a touch, as from a finger";
  controls().SetKey(Key::D, true);
  ui.Frame();
  // W and D together push to (1, 1), which is cut back to length 1, so each axis reads 1/√2, about
  // 0.7071.
  EXPECT_NEAR(stick->Horizontal(), 0.7071f, 0.01f);
  EXPECT_NEAR(stick->Vertical(), 0.7071f, 0.01f);
  controls().SetKey(Key::W, false);
  controls().SetKey(Key::D, false);
  ui.Frame();
  EXPECT_FALSE(stick->isHeld());
  EXPECT_EQ(ui.input.FindTouch(ControlsRouter::kSteeringFinger), nullptr);
}

// Finger 1 never moves from where it went down, so the stick reads 0. A reading of -1 while it is
// held would mean the A key had taken over.
TEST_F(ControlsRouterTest, AFingerOnTheStickKeepsItAndTheKeysTakeItWhenItLetsGo) {
  ui.Press(Vec2(540.0f, 900.0f), 1);
  ui.Frame();
  ASSERT_EQ(stick->fingerId(), 1);
  controls().SetKey(Key::A, true);
  ui.Frame();
  ui.Frame();
  EXPECT_EQ(stick->fingerId(), 1) << "the finger that holds the stick steers";
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
  // A stays down throughout, so the steering finger has to take the stick without a new key press.
  // The handover is checked after two frames, not one.
  ui.Release(Vec2(540.0f, 900.0f), 1);
  ui.Frame();
  ui.Frame();
  EXPECT_EQ(stick->fingerId(), ControlsRouter::kSteeringFinger);
  EXPECT_FLOAT_EQ(stick->Horizontal(), -1.0f);
}

// The cover is a later sibling the size of the whole canvas, so it lies over every point of the
// stick.
TEST_F(ControlsRouterTest, ACoveredStickIsTakenOnceItIsUncovered) {
  Image* cover = ui.AddImage("screen", nullptr, Vec2(540.0f, 960.0f), Vec2(1080.0f, 1920.0f));
  GamepadState pad;
  pad.leftStick = Vec2(1.0f, 0.0f);
  controls().SetGamepad(pad);
  ui.Frame();
  EXPECT_FALSE(stick->isHeld());
  cover->gameObject().SetActive(false);
  ui.Frame();
  ui.Frame();
  EXPECT_EQ(stick->fingerId(), ControlsRouter::kSteeringFinger);
  EXPECT_FLOAT_EQ(stick->Horizontal(), 1.0f);
}

TEST_F(ControlsRouterTest, BackTapsTheCloseButtonOnTopAndNothingElse) {
  int lowerCloses = 0, upperCloses = 0, plainClicks = 0;
  // Two screens, the upper one made later and covering the lower one's close button.
  Image* lower = ui.AddImage("lower", nullptr, Vec2(540.0f, 960.0f), Vec2(800.0f, 800.0f));
  // Child positions count from the parent's lower-left corner. The lower screen starts at (140,
  // 560), which puts this button at (840, 1260), inside the upper screen's 90 to 990 by 510 to
  // 1410.
  Button* lowerClose =
      ui.AddButton("close", &lower->transform(), Vec2(700.0f, 700.0f), Vec2(90.0f), &lowerCloses);
  lowerClose->SetClosesOnBack(true);
  Image* upper = ui.AddImage("upper", nullptr, Vec2(540.0f, 960.0f), Vec2(900.0f, 900.0f));
  Button* upperClose =
      ui.AddButton("close", &upper->transform(), Vec2(800.0f, 800.0f), Vec2(90.0f), &upperCloses);
  upperClose->SetClosesOnBack(true);
  ui.AddButton("other", &upper->transform(), Vec2(100.0f, 100.0f), Vec2(90.0f), &plainClicks);
  // Runs as well as the counter that AddButton subscribed, and uncovers the lower screen for the
  // second press.
  upperClose->onClick.Subscribe([upper] { upper->gameObject().SetActive(false); });
  ui.Frame();
  EXPECT_EQ(ui.world.system<ControlsRouter>().BackTarget(), upperClose);

  controls().SetKey(Key::Escape, true);
  ui.Frame();
  ui.Frame();
  EXPECT_EQ(upperCloses, 1);
  EXPECT_EQ(lowerCloses, 0);
  // Release and press come with no frame between them, and must still count as a second "back".
  controls().SetKey(Key::Escape, false);
  controls().SetKey(Key::Escape, true);
  ui.Frame();
  ui.Frame();
  EXPECT_EQ(lowerCloses, 1) << "with the upper screen gone, the lower one is on top";
  lower->gameObject().SetActive(false);
  // No frame is stepped after hiding the screen, so the target has to reflect the active state at
  // the moment of the call.
  EXPECT_EQ(ui.world.system<ControlsRouter>().BackTarget(), nullptr);
  EXPECT_EQ(plainClicks, 0);
}

}  // namespace
}  // namespace engine
