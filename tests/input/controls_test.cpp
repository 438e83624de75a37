// The keyboard and gamepad as the game reads them: steering from keys (a
// diagonal no faster than a straight push), from the stick past its dead
// zone and from the d-pad, keys before the gamepad, and "back" once per press.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Controls.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

struct KeyCase {
  const char* name;
  std::vector<Key> held;
  Vec2 steering;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class ControlsKeysTest : public testing::TestWithParam<KeyCase> {};

// No world and no frame step here: steering must already be up to date when SetKey returns.
TEST_P(ControlsKeysTest, HeldKeysSteer) {
  Controls controls;
  for (Key k : GetParam().held) controls.SetKey(k, true);
  Vec2 s = controls.steering();
  EXPECT_NEAR(s.x, GetParam().steering.x, 1e-6f);
  EXPECT_NEAR(s.y, GetParam().steering.y, 1e-6f);
}

// 1 / sqrt(2), the length of each axis when a diagonal has length 1.
constexpr float kDiag = 0.70710678f;
// Keys add up per axis before the length is limited: A and D give -1 + 1 = 0, W and Up together
// still give 1, and W with D gives (1, 1), which is scaled to length 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, ControlsKeysTest,
    testing::Values(KeyCase{"none", {}, {0, 0}}, KeyCase{"w", {Key::W}, {0, 1}},
                    KeyCase{"down_arrow", {Key::Down}, {0, -1}}, KeyCase{"a", {Key::A}, {-1, 0}},
                    KeyCase{"right_arrow", {Key::Right}, {1, 0}},
                    KeyCase{"w_and_d_diagonal", {Key::W, Key::D}, {kDiag, kDiag}},
                    KeyCase{"arrow_and_letter_mixed", {Key::Left, Key::S}, {-kDiag, -kDiag}},
                    KeyCase{"opposites_cancel", {Key::A, Key::D}, {0, 0}},
                    KeyCase{"same_way_twice_is_one_push", {Key::W, Key::Up}, {0, 1}},
                    KeyCase{"escape_does_not_steer", {Key::Escape}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PadCase {
  const char* name;
  GamepadState pad;
  Vec2 steering;
};
void PrintTo(const PadCase& c, std::ostream* os) { *os << c.name; }

GamepadState Stick(float x, float y) {
  GamepadState g;
  g.leftStick = Vec2(x, y);
  return g;
}
// The stick is pushed right in each d-pad case, so "dpad_left" expecting -1 shows that the stick
// is ignored, not added.
GamepadState Pad(bool up, bool down, bool left, bool right) {
  GamepadState g = Stick(0.9f, 0.0f);  // the d-pad wins over the stick
  g.dpadUp = up;
  g.dpadDown = down;
  g.dpadLeft = left;
  g.dpadRight = right;
  return g;
}

class ControlsGamepadTest : public testing::TestWithParam<PadCase> {};

TEST_P(ControlsGamepadTest, TheGamepadSteers) {
  Controls controls;
  controls.SetGamepad(GetParam().pad);
  Vec2 s = controls.steering();
  EXPECT_NEAR(s.x, GetParam().steering.x, 1e-5f);
  EXPECT_NEAR(s.y, GetParam().steering.y, 1e-5f);
}

// The resting stick has length of about 0.18 and reads as zero. A push of 0.6 reading 0.5 fits a
// dead zone of 0.2 with the rest stretched to the full range: (0.6 - 0.2) / (1 - 0.2). The corner
// (1, 1), about 1.41 long, is cut to length 1. One NaN axis also discards the valid 0.5 on the
// other.
INSTANTIATE_TEST_SUITE_P(
    Gamepad, ControlsGamepadTest,
    testing::Values(PadCase{"resting_stick_inside_the_dead_zone", Stick(0.15f, -0.1f), {0, 0}},
                    PadCase{"full_push", Stick(0.0f, 1.0f), {0, 1}},
                    PadCase{"past_the_dead_zone_grows_from_nothing", Stick(0.6f, 0.0f), {0.5f, 0}},
                    PadCase{"a_corner_is_held_to_a_full_push", Stick(1.0f, 1.0f), {kDiag, kDiag}},
                    PadCase{"dpad_left", Pad(false, false, true, false), {-1, 0}},
                    PadCase{"dpad_diagonal", Pad(true, false, false, true), {kDiag, kDiag}},
                    PadCase{"not_a_number_reads_nothing", Stick(NAN, 0.5f), {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ControlsTest, KeysComeBeforeTheGamepadAndEachChangeIsReportedOnce) {
  Controls controls;
  std::vector<Vec2> changes;
  // Subscribed before the first input, so the list holds each report from the start, in order.
  controls.onSteeringChanged.Subscribe([&](Vec2 v) { changes.push_back(v); });
  controls.SetGamepad(Stick(0.0f, -1.0f));
  controls.SetGamepad(Stick(0.0f, -1.0f));  // polled every frame: no change, no report
  // The key replaces the stick instead of mixing with it: the result is (1, 0), with nothing left
  // of the stick's -1.
  controls.SetKey(Key::D, true);
  EXPECT_EQ(controls.steering(), Vec2(1, 0));
  controls.SetKey(Key::D, true);  // the platform's key repeat
  // The gamepad state was kept while the key was down, so letting go returns to (0, -1) without a
  // new SetGamepad call.
  controls.SetKey(Key::D, false);
  EXPECT_EQ(controls.steering(), Vec2(0, -1));
  // Drops the keys and the gamepad together, which is itself a change and is reported as (0, 0).
  controls.ReleaseAll();
  EXPECT_EQ(controls.steering(), Vec2(0, 0));
  EXPECT_FALSE(controls.hasGamepad());
  // Six input calls give four reports; the repeated stick state and the repeated key add none.
  EXPECT_EQ(changes, (std::vector<Vec2>{{0, -1}, {1, 0}, {0, -1}, {0, 0}}));
}

TEST(ControlsTest, BackComesOncePerPressAndHoldsForTheNextFrame) {
  // A world is needed here because stepping it is what ends the pressed state of "back".
  World world;
  Controls& controls = world.system<Controls>();
  int backs = 0;
  controls.onBack.Subscribe([&] { ++backs; });
  controls.SetKey(Key::Escape, true);
  controls.SetKey(Key::Escape, true);
  EXPECT_TRUE(controls.backPressed());
  world.Step(1.0f / 60.0f);
  EXPECT_FALSE(controls.backPressed()) << "held, it is not pressed again";
  // Escape is let go first, so the gamepad button below counts as a new press.
  controls.SetKey(Key::Escape, false);
  GamepadState east;
  east.east = true;
  controls.SetGamepad(east);
  // The second poll with the button still down neither counts again nor clears the press, which
  // lasts until a frame is stepped.
  controls.SetGamepad(east);
  EXPECT_TRUE(controls.backPressed());
  // One from Escape and one from the east button, though each was sent as down twice.
  EXPECT_EQ(backs, 2);
}

}  // namespace
}  // namespace engine
