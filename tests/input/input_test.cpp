// Touch phases as game code sees them from Update and FixedUpdate, the
// one-change-per-frame rule for quick taps, and the primary pointer.
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace engine {
namespace {

// Gives phases as words so that a failed sequence comparison prints readable text; a value outside
// the enumerators falls through to "?".
const char* Name(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return "Began";
    case TouchPhase::Moved:
      return "Moved";
    case TouchPhase::Stationary:
      return "Stationary";
    case TouchPhase::Ended:
      return "Ended";
    case TouchPhase::Canceled:
      return "Canceled";
  }
  return "?";
}

// Writes what the first touch looks like from each hook ("Began+down"), and
// keeps what Update last saw, since between frames Input already shows the
// next frame.
class PhaseRecorder : public Component {
 public:
  std::vector<std::string> fixed, update;
  std::vector<Touch> touches;
  bool down = false, held = false, up = false;
  int primary = Input::kNoPointer;
  Vec2 mouse{0.0f};

  void FixedUpdate() override { fixed.push_back(Describe()); }
  // Step returns with Input already moved on, so a test asking Input directly would read the
  // coming frame. Copying the touches and button states here keeps this frame's values for checks
  // made after Step.
  void Update() override {
    update.push_back(Describe());
    const Input& input = world().system<Input>();
    touches = input.touches();
    down = input.GetMouseButtonDown(0);
    held = input.GetMouseButton(0);
    up = input.GetMouseButtonUp(0);
    primary = input.primaryPointerId();
    mouse = input.mousePosition();
  }

 private:
  std::string Describe() const {
    const Input& input = world().system<Input>();
    // The phase is that of the touch at index 0, while the suffixes come from the primary pointer.
    // With several fingers down the two can describe different fingers, so the string sequences
    // are compared only in single-finger tests.
    std::string s = input.touchCount() == 0 ? "none" : Name(input.GetTouch(0).phase);
    if (input.GetMouseButtonDown(0)) s += "+down";
    if (input.GetMouseButtonUp(0)) s += "+up";
    return s;
  }
};

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    recorder = world.CreateObject("recorder")->AddComponent<PhaseRecorder>();
    world.Step(0.02f);  // past Start
    // Drops what the setup frame recorded, so that expected lists start at the first frame the
    // test itself drives.
    recorder->fixed.clear();
    recorder->update.clear();
  }
  // One frame with exactly one physics step.
  void Frame() { world.Step(0.02f); }

  // Must stay declared before input, whose initialiser calls into it: members are initialised in
  // declaration order.
  World world;
  Input& input = world.system<Input>();
  PhaseRecorder* recorder = nullptr;
};

// Each change gets two frames, one that shows it and one that shows it settle: Began to
// Stationary, Moved to Stationary, Ended to no touch. With one physics step per frame, both hooks
// must record the same list.
TEST_F(InputTest, PhasesFollowTheFingerFrameByFrame) {
  input.BeginTouch(3, 100.0f, 200.0f);
  Frame();
  Frame();
  input.MoveTouch(3, 110.0f, 190.0f);
  Frame();
  Frame();
  input.EndTouch(3, 110.0f, 190.0f);
  Frame();
  Frame();
  std::vector<std::string> expected = {"Began+down", "Stationary", "Moved",
                                       "Stationary", "Ended+up",   "none"};
  EXPECT_EQ(recorder->update, expected);
  EXPECT_EQ(recorder->fixed, expected) << "physics steps see the frame's phases too";
}

// Both moves fall in one frame and add up: from (10, 10) by way of (15, 12) to (20, 20) gives a
// delta of (10, 10), not the last move's (5, 8). A frame without a move brings the delta back to
// zero.
TEST_F(InputTest, MovedTouchReportsItsDeltaForThatFrameOnly) {
  input.BeginTouch(1, 10.0f, 10.0f);
  Frame();
  input.MoveTouch(1, 15.0f, 12.0f);
  input.MoveTouch(1, 20.0f, 20.0f);
  Frame();
  ASSERT_EQ(recorder->touches.size(), 1u);
  Touch t = recorder->touches[0];
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.position, Vec2(20.0f, 20.0f));
  EXPECT_EQ(t.deltaPosition, Vec2(10.0f, 10.0f));
  EXPECT_EQ(t.startPosition, Vec2(10.0f, 10.0f));
  Frame();
  EXPECT_EQ(recorder->touches[0].deltaPosition, Vec2(0.0f));
}

// The finger is already up when the first frame runs. The end is held back one frame, since
// otherwise Update would never see the press.
TEST_F(InputTest, TapBetweenTwoFramesIsSeenAsBeganThenEnded) {
  input.BeginTouch(0, 50.0f, 60.0f);
  input.EndTouch(0, 50.0f, 60.0f);
  Frame();
  Frame();
  Frame();
  std::vector<std::string> expected = {"Began+down", "Ended+up", "none"};
  EXPECT_EQ(recorder->update, expected);
  EXPECT_EQ(recorder->fixed, expected);
}

// A move must not replace Began, or the press would be lost. The position follows to x = 70 while
// startPosition keeps the 50 where the finger landed.
TEST_F(InputTest, MovesBeforeTheFirstFrameMergeIntoBegan) {
  input.BeginTouch(0, 50.0f, 60.0f);
  input.MoveTouch(0, 70.0f, 60.0f);
  Frame();
  Touch t = recorder->touches.at(0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.position, Vec2(70.0f, 60.0f));
  EXPECT_EQ(t.startPosition, Vec2(50.0f, 60.0f));
}

// Two whole taps on one id arrive before any frame runs. They play out in order, one phase per
// frame, so four frames show them and the fifth is empty.
TEST_F(InputTest, ReusedIdWaitsForTheNextFrame) {
  input.BeginTouch(0, 1.0f, 1.0f);
  input.EndTouch(0, 1.0f, 1.0f);
  input.BeginTouch(0, 2.0f, 2.0f);
  input.EndTouch(0, 2.0f, 2.0f);
  for (int i = 0; i < 5; ++i) Frame();
  std::vector<std::string> expected = {"Began+down", "Ended+up", "Began+down", "Ended+up", "none"};
  EXPECT_EQ(recorder->update, expected);
}

// Physics steps are 0.02 long and leftover time carries over: 0.01 runs none, 0.01 + 0.04 runs two
// and leaves 0.01, then 0.01 + 0.035 runs two again. The press falls in the frame without a step,
// so FixedUpdate never sees Began and only Update does.
TEST_F(InputTest, BeganIsShownToEveryPhysicsStepOfItsFrameAndToNoneOfTheNext) {
  input.BeginTouch(0, 1.0f, 1.0f);
  world.Step(0.01f);  // no physics step in this frame
  world.Step(0.04f);  // two and a half
  EXPECT_EQ(recorder->update, (std::vector<std::string>{"Began+down", "Stationary"}));
  EXPECT_EQ(recorder->fixed, (std::vector<std::string>{"Stationary", "Stationary"}));

  recorder->fixed.clear();
  input.EndTouch(0, 1.0f, 1.0f);
  world.Step(0.035f);  // the half step left over makes two
  EXPECT_EQ(recorder->fixed, (std::vector<std::string>{"Ended+up", "Ended+up"}));
}

TEST_F(InputTest, PrimaryPointerIsTheFirstFingerUntilItLifts) {
  input.BeginTouch(7, 10.0f, 10.0f);
  input.BeginTouch(8, 90.0f, 90.0f);
  Frame();
  EXPECT_EQ(recorder->touches.size(), 2u);
  EXPECT_EQ(recorder->primary, 7);
  EXPECT_EQ(recorder->mouse, Vec2(10.0f, 10.0f));

  input.MoveTouch(8, 95.0f, 95.0f);
  input.EndTouch(8, 95.0f, 95.0f);
  Frame();
  EXPECT_FALSE(recorder->up) << "a second finger is not the mouse";
  EXPECT_TRUE(recorder->held);
  EXPECT_EQ(recorder->mouse, Vec2(10.0f, 10.0f));

  // Finger 9 lands while 7 is still the primary pointer, so it stays an ordinary touch even after
  // 7 lifts.
  input.BeginTouch(9, 50.0f, 50.0f);
  input.EndTouch(7, 12.0f, 12.0f);
  Frame();
  EXPECT_TRUE(recorder->up);
  EXPECT_EQ(recorder->mouse, Vec2(12.0f, 12.0f));
  Frame();
  EXPECT_EQ(recorder->primary, Input::kNoPointer)
      << "a finger already down does not become the mouse";
  EXPECT_FALSE(recorder->held);
  EXPECT_EQ(recorder->mouse, Vec2(12.0f, 12.0f)) << "the mouse stays where it was last";

  // One frame shows the end and the next has no touches left; only then can a new finger become
  // the mouse.
  input.EndTouch(9, 50.0f, 50.0f);
  Frame();
  Frame();
  input.BeginTouch(4, 30.0f, 40.0f);
  Frame();
  EXPECT_TRUE(recorder->down);
  EXPECT_EQ(recorder->mouse, Vec2(30.0f, 40.0f));
}

// Finger 1 has already shown Began, so it is Canceled in the next frame. Finger 2 has not, so its
// cancel comes a frame later, by which time finger 1 is gone and finger 2 has moved to index 0.
TEST_F(InputTest, CancelEndsTouchesWithoutATap) {
  input.BeginTouch(1, 10.0f, 10.0f);
  Frame();
  input.BeginTouch(2, 20.0f, 20.0f);
  input.CancelAll();  // the window lost focus
  Frame();
  ASSERT_EQ(recorder->touches.size(), 2u);
  EXPECT_EQ(recorder->touches[0].phase, TouchPhase::Canceled);
  EXPECT_EQ(recorder->touches[1].phase, TouchPhase::Began)
      << "a touch shows Began before it can end";
  Frame();
  ASSERT_EQ(recorder->touches.size(), 1u);
  EXPECT_EQ(recorder->touches[0].phase, TouchPhase::Canceled);
  Frame();
  EXPECT_TRUE(recorder->touches.empty());
}

TEST_F(InputTest, UnknownFingersAndOtherButtonsReadAsNothing) {
  input.MoveTouch(5, 1.0f, 1.0f);
  input.EndTouch(5, 1.0f, 1.0f);
  Frame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(input.FindTouch(5), nullptr);
  // An index past the last touch reads as a default Touch, so the call is allowed with no fingers
  // down.
  EXPECT_EQ(input.GetTouch(0).phase, Touch{}.phase);

  input.BeginTouch(5, 1.0f, 1.0f);
  EXPECT_TRUE(input.GetMouseButtonDown(0)) << "between frames Input shows the coming frame";
  Frame();
  EXPECT_TRUE(recorder->held);
  EXPECT_FALSE(input.GetMouseButton(1));
  EXPECT_FALSE(input.GetMouseButtonDown(1));
}

TEST_F(InputTest, ChangesAreAnnouncedAsTheyTakeEffect) {
  std::vector<PointerAction> seen;
  input.onPointer.Subscribe([&](const PointerEvent& e) { seen.push_back(e.action); });
  input.BeginTouch(0, 1.0f, 1.0f);
  input.MoveTouch(0, 2.0f, 1.0f);
  input.EndTouch(0, 3.0f, 1.0f);
  // Down and Move are announced inside the calls that cause them. The missing Up shows that the
  // end is still waiting, because the touch has yet to show its Began to a frame.
  EXPECT_EQ(seen, (std::vector<PointerAction>{PointerAction::Down, PointerAction::Move}));
  Frame();  // the end waited for the frame boundary
  EXPECT_EQ(seen.back(), PointerAction::Up);
}

}  // namespace
}  // namespace engine
