// The autoplay driver's fingers: deflections become a press and a drag on
// the stick (floating and fixed), letting go lifts the finger, taps click
// buttons beside a held stick, and a covered or hidden stick is not pressed.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/AutoplayDriver.h"
#include "engine/ui/VirtualJoystick.h"
#include "ui/UiScene.h"

namespace engine {
namespace {

// A full-screen stick area of radius 100 canvas units with a ring and knob.
class DriverScene {
 public:
  DriverScene() {
    GameObject* area = ui.world.CreateObject("Joystick", &ui.canvas->transform());
    RectTransform::Require(*area).Stretch();
    area->AddComponent<Image>()->SetColor(Vec4(0.0f));
    stick = area->AddComponent<VirtualJoystick>();
    RectTransform* ring =
        ui.AddImage("Ring", &area->transform(), Vec2(540.0f, 500.0f), Vec2(200.0f))
            ->rectTransform();
    stick->SetBackground(ring);
    stick->SetRadius(100.0f);
    ui.input.onPointer.Subscribe([this](const PointerEvent& e) { events.push_back(e); });
    driver.emplace(ui.world, Handle<VirtualJoystick>(stick));
  }

  void Play(std::optional<Vec2> deflection, std::vector<Vec2> taps = {}) {
    driver->Apply({deflection, std::move(taps)});
    ui.Frame();
  }
  int Count(PointerAction action) const {
    int n = 0;
    for (const PointerEvent& e : events) n += e.action == action ? 1 : 0;
    return n;
  }

  test::UiScene ui;
  VirtualJoystick* stick = nullptr;
  std::optional<AutoplayDriver> driver;
  std::vector<PointerEvent> events;
};

struct PushCase {
  const char* name;
  JoystickMode mode;
  Vec2 deflection;
  Vec2 reads;  // what the stick reports
};
void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class AutoplayPushTest : public testing::TestWithParam<PushCase> {};

TEST_P(AutoplayPushTest, TheStickReadsTheDeflection) {
  const PushCase& c = GetParam();
  DriverScene s;
  s.stick->SetMode(c.mode);
  s.Play(c.deflection);
  EXPECT_TRUE(s.stick->isHeld());
  EXPECT_NEAR(s.stick->Horizontal(), c.reads.x, 1e-3f);
  EXPECT_NEAR(s.stick->Vertical(), c.reads.y, 1e-3f);
  // Pushed further on the same finger: one press for the whole hold.
  s.Play(Vec2(-c.deflection.y, c.deflection.x));
  EXPECT_NEAR(s.stick->Horizontal(), -c.reads.y, 1e-3f);
  EXPECT_NEAR(s.stick->Vertical(), c.reads.x, 1e-3f);
  EXPECT_EQ(s.Count(PointerAction::Down), 1);
  EXPECT_EQ(s.driver->presses(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Pushes, AutoplayPushTest,
    testing::Values(PushCase{"forward", JoystickMode::Floating, {0.0f, 1.0f}, {0.0f, 1.0f}},
                    PushCase{"half_left", JoystickMode::Floating, {-0.5f, 0.0f}, {-0.5f, 0.0f}},
                    PushCase{"diagonal", JoystickMode::Floating, {0.6f, -0.8f}, {0.6f, -0.8f}},
                    PushCase{"past_the_rim", JoystickMode::Floating, {3.0f, 4.0f}, {0.6f, 0.8f}},
                    PushCase{"fixed_ring", JoystickMode::Fixed, {0.3f, 0.4f}, {0.3f, 0.4f}},
                    PushCase{"dynamic", JoystickMode::Dynamic, {1.0f, 0.0f}, {1.0f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutoplayDriverTest, LettingGoLiftsTheFingerAndTheNextPushPressesAgain) {
  DriverScene s;
  s.Play(Vec2(1.0f, 0.0f));
  s.Play(std::nullopt);
  EXPECT_FALSE(s.stick->isHeld());
  EXPECT_FALSE(s.driver->holding());
  s.Play(std::nullopt);
  EXPECT_EQ(s.ui.input.touchCount(), 0);
  EXPECT_EQ(s.Count(PointerAction::Up), 1);
  s.Play(Vec2(0.0f, -1.0f));
  EXPECT_NEAR(s.stick->Vertical(), -1.0f, 1e-3f);
  EXPECT_EQ(s.Count(PointerAction::Down), 2);
}

TEST(AutoplayDriverTest, ATapClicksAButtonWhileTheStickStaysHeld) {
  DriverScene s;
  int clicks = 0;
  Button* button = s.ui.AddButton("Sell", nullptr, Vec2(900.0f, 1700.0f), Vec2(200.0f), &clicks);
  Vec2 at = RectTransform::Require(button->gameObject()).LocalToScreenPoint(Vec2(0.0f));
  s.Play(Vec2(0.0f, 1.0f), {at});
  s.Play(Vec2(0.0f, 1.0f));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(s.stick->isHeld());
  EXPECT_NEAR(s.stick->Vertical(), 1.0f, 1e-3f);
  // Taps on every frame still click once each: each takes a finger of its own.
  for (int i = 0; i < 3; ++i) s.Play(Vec2(0.0f, 1.0f), {at});
  s.Play(Vec2(0.0f, 1.0f));
  EXPECT_EQ(clicks, 4);
}

TEST(AutoplayDriverTest, AStickThatCannotBePressedIsLeftAlone) {
  ScopedLogCapture log;
  DriverScene s;
  // A panel over the rest point takes that press.
  Image* panel = s.ui.AddImage("Panel", nullptr, Vec2(540.0f, 300.0f), Vec2(1080.0f, 600.0f));
  s.Play(Vec2(1.0f, 0.0f));
  EXPECT_FALSE(s.stick->isHeld());
  EXPECT_EQ(s.Count(PointerAction::Down), 0);
  EXPECT_TRUE(log.Contains("autoplay")) << log.text();
  panel->gameObject().SetActive(false);
  s.Play(Vec2(1.0f, 0.0f));
  EXPECT_TRUE(s.stick->isHeld());
  // Hidden mid-hold: the finger comes off.
  s.stick->gameObject().SetActive(false);
  s.Play(Vec2(1.0f, 0.0f));
  EXPECT_FALSE(s.driver->holding());
  EXPECT_EQ(s.Count(PointerAction::Up), 1);
}

}  // namespace
}  // namespace engine
