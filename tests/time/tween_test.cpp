// Tweens stepped in a headless World at a fixed frame time: positions at
// chosen frames, delays, loops, callbacks, cancelling and lost targets.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Task.h"
#include "engine/time/Tween.h"
#include "engine/time/TweenManager.h"

namespace engine {
namespace {

constexpr float kDt = 0.1f;  // ten frames per second of tween time

// Each test gets a fresh world with one object at the origin. The world is declared first because
// the manager reference and the object are both taken from it.
class TweenTest : public ::testing::Test {
 protected:
  // At kDt per frame, n frames are n tenths of a second, so a 1 s tween is ten frames long.
  void Frames(int n) { world.RunFrames(n, kDt); }
  float X() const { return go->transform().localPosition().x; }

  World world;
  TweenManager& tweens = world.system<TweenManager>();
  GameObject* go = world.CreateObject("crate");
};

// Compares axis by axis, so a failure names the component that is off. Angle checks pass a looser
// tolerance because converting a rotation back to Euler angles loses precision.
void ExpectVec(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// --- moving ---------------------------------------------------------------

TEST_F(TweenTest, MoveFollowsItsCurveFrameByFrame) {
  // The first frame already moves the object: from 2 to 12 in ten frames, frame n is at 2 + n.
  // Frame 12 checks that it stays put after the end.
  go->transform().SetLocalPosition({2, 0, 0});
  tweens.MoveLocal(go, {12, 0, 0}, 1.0f);
  const struct {
    int frame;
    float x;
  } expected[] = {{1, 3}, {3, 5}, {5, 7}, {9, 11}, {10, 12}, {12, 12}};
  int at = 0;
  for (auto& e : expected) {
    // The table holds absolute frame numbers, so this steps just the difference from the last row.
    Frames(e.frame - at);
    at = e.frame;
    EXPECT_NEAR(X(), e.x, 1e-4f) << "frame " << e.frame;
  }
}

TEST_F(TweenTest, EasedMoveUsesTheCurve) {
  tweens.MoveLocal(go, {8, 0, 0}, 1.0f).ease(Ease::InQuad);
  Frames(5);
  EXPECT_NEAR(X(), 2.0f, 1e-4f);  // 8 * 0.5^2
  // Without this the first tween would go on writing the same position. The next one starts from
  // 2, where this one stopped.
  tweens.CancelAll();
  tweens.MoveLocal(go, {10, 0, 0}, 1.0f).ease(Ease::OutBack);
  Frames(8);
  EXPECT_GT(X(), 10.0f);  // overshoots before settling
  Frames(2);
  EXPECT_EQ(X(), 10.0f);
}

TEST_F(TweenTest, EndsExactlyOnTheTargetWhateverTheCurve) {
  const Vec3 target(0.7f, 1.3f, -2.9f);
  for (Ease ease :
       {Ease::Linear, Ease::InOutSine, Ease::OutBounce, Ease::InOutElastic, Ease::InBack}) {
    go->transform().SetLocalPosition({0.1f, 0.2f, 0.3f});
    tweens.MoveLocal(go, target, 0.7f).ease(ease);
    Frames(7);
    // Exact equality, since start + (target - start) can round to a neighbouring float. The last
    // step has to give the target itself.
    EXPECT_EQ(go->transform().localPosition(), target) << static_cast<int>(ease);
    EXPECT_FALSE(tweens.IsTweening(go));
  }
}

// Each row pins the end from both sides: no completion one frame early, and completion on the
// expected frame. A strict comparison of summed frame times with the duration could finish a frame
// late.
TEST_F(TweenTest, CompletesOnTheRightFrameDespiteFloatFrameTimes) {
  // Some of these frame times add up to a hair under the duration in float.
  const struct {
    float dt;
    float duration;
    int frames;
  } cases[] = {{1.0f / 60.0f, 0.5f, 30}, {0.1f, 0.3f, 3}, {0.02f, 0.1f, 5}, {0.1f, 0.6f, 6}};
  for (auto& c : cases) {
    go->transform().SetLocalPosition(Vec3(0));
    int completions = 0;
    tweens.MoveLocal(go, {1, 0, 0}, c.duration).onComplete([&] { ++completions; });
    world.RunFrames(c.frames - 1, c.dt);
    EXPECT_EQ(completions, 0) << c.dt << " x " << c.frames;
    world.Step(c.dt);
    EXPECT_EQ(completions, 1) << c.dt << " x " << c.frames;
    EXPECT_EQ(X(), 1.0f);
  }
}

TEST_F(TweenTest, WorldMoveReachesTheWorldTargetUnderAMovedParent) {
  GameObject* parent = world.CreateObject("cart");
  parent->transform().SetPosition({5, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale(Vec3(2));
  GameObject* child = world.CreateObject("seat", &parent->transform());
  // The child starts at the parent's position (5, 0, 0), so halfway is (7.5, 2, -1). The parent's
  // turn and its scale of 2 make a world target written as a local one land elsewhere.
  tweens.Move(child, {10, 4, -2}, 1.0f);
  Frames(5);
  ExpectVec(child->transform().position(), (Vec3(5, 0, 0) + Vec3(10, 4, -2)) / 2.0f);
  Frames(5);
  ExpectVec(child->transform().position(), {10, 4, -2});
}

TEST_F(TweenTest, LocalMoveWorksInTheParentsSpace) {
  GameObject* parent = world.CreateObject("cart");
  parent->transform().SetPosition({100, 0, 0});
  GameObject* child = world.CreateObject("seat", &parent->transform());
  // The target is in the parent's space, so the parent's 100 appears in the world position but not
  // in the local one.
  tweens.MoveLocal(child, {0, 3, 0}, 1.0f);
  Frames(10);
  EXPECT_EQ(child->transform().localPosition(), Vec3(0, 3, 0));
  ExpectVec(child->transform().position(), {100, 3, 0});
}

TEST_F(TweenTest, AxisTweensDriveOnlyTheirOwnAxis) {
  GameObject* parent = world.CreateObject("cart");
  parent->transform().SetPosition({5, 0, 0});
  GameObject* child = world.CreateObject("seat", &parent->transform());
  child->transform().SetLocalPosition({1, 2, 3});
  // Two axis tweens at once on the same object must not undo each other.
  tweens.MoveY(child, 10, 1.0f);
  // The child starts at (6, 2, 3) in the world. After five frames x has finished at 0, y is
  // halfway from 2 to 10, and z is untouched.
  tweens.MoveX(child, 0, 0.5f);
  Frames(5);
  ExpectVec(child->transform().position(), {0, 6, 3});
  Frames(5);
  ExpectVec(child->transform().position(), {0, 10, 3});

  tweens.MoveLocalZ(child, -1, 1.0f);
  Frames(5);
  // Local x is -5 because world x is 0 under a parent at 5. Local z is halfway from 3 to -1.
  ExpectVec(child->transform().localPosition(), {-5, 10, 1});
  Frames(5);
  EXPECT_EQ(child->transform().localPosition().z, -1.0f);
}

// --- rotating and scaling ---------------------------------------------------

TEST_F(TweenTest, RotateSlerpsToTheTargetAngles) {
  // Forward begins at +Z and a yaw of 90 brings it to +X, so halfway it points at 45 degrees
  // between the two.
  tweens.Rotate(go, {0, 90, 0}, 1.0f);
  Frames(5);
  ExpectVec(go->transform().forward(), {std::sqrt(0.5f), 0, std::sqrt(0.5f)});
  Frames(5);
  ExpectVec(go->transform().eulerAngles(), {0, 90, 0}, 1e-3f);
}

TEST_F(TweenTest, RotateLocalIsRelativeToTheParent) {
  GameObject* parent = world.CreateObject("turntable");
  parent->transform().SetEulerAngles({0, 90, 0});
  GameObject* child = world.CreateObject("arm", &parent->transform());
  tweens.RotateLocal(child, {0, 90, 0}, 1.0f);
  Frames(10);
  ExpectVec(child->transform().localEulerAngles(), {0, 90, 0}, 1e-3f);
  // The parent's yaw of 90 and the child's own 90 add up, which turns forward to -Z.
  ExpectVec(child->transform().forward(), {0, 0, -1});  // 180 degrees in the world
}

TEST_F(TweenTest, RotateAroundUsesOwnOrWorldAxes) {
  // Yawed to face +X: its own X axis is the world's -Z, so the two spaces differ.
  struct Case {
    RotateSpace space;
    Vec3 forward;
  } cases[] = {{RotateSpace::Self, {0, -1, 0}}, {RotateSpace::World, {1, 0, 0}}};
  for (const Case& c : cases) {
    // Each case needs the starting yaw again, since the previous one left the object turned. Under
    // World the axis lies along forward, so forward does not change.
    go->transform().SetEulerAngles({0, 90, 0});
    tweens.RotateAround(go, {1, 0, 0}, 90, 1.0f, c.space);
    Frames(10);
    ExpectVec(go->transform().forward(), c.forward);
  }
}

TEST_F(TweenTest, EndlessSpinKeepsTurning) {
  // This is 90 degrees per frame, so five frames make 450 degrees and face +X. A full turn ends in
  // the orientation it began with, so it has to be driven by the angle: a slerp between the two
  // ends would not move.
  tweens.RotateAround(go, {0, 1, 0}, 360, 0.4f).loops(-1);
  Frames(5);  // a turn and a quarter
  ExpectVec(go->transform().forward(), {1, 0, 0}, 1e-3f);
  Frames(8);  // two more turns
  ExpectVec(go->transform().forward(), {1, 0, 0}, 1e-3f);
}

TEST_F(TweenTest, ScaleAndPunchScale) {
  tweens.Scale(go, 3.0f, 1.0f);
  Frames(5);
  ExpectVec(go->transform().localScale(), Vec3(2));
  Frames(5);
  EXPECT_EQ(go->transform().localScale(), Vec3(3));

  go->transform().SetLocalScale(Vec3(2));
  // The punch is a share of the current scale: at the peak 2 * (1 + 0.5) = 3. It must end on
  // exactly 2, or repeated punches would make the object drift in size.
  tweens.PunchScale(go, 0.5f, 1.0f);
  Frames(2);  // the peak: base * 1.5
  ExpectVec(go->transform().localScale(), Vec3(3));
  Frames(3);  // swinging back under the base
  EXPECT_LT(go->transform().localScale().x, 2.0f);
  Frames(5);
  EXPECT_EQ(go->transform().localScale(), Vec3(2));
}

// --- values -------------------------------------------------------------------

TEST_F(TweenTest, FloatReportsEveryStepAndEndsOnTheTarget) {
  std::vector<float> seen;
  tweens.Float(10, 0, 0.5f, [&](float v) { seen.push_back(v); });
  Frames(8);
  // The values are 8, 6, 4, 2 and 0. The start value 10 is not reported, and the three frames
  // after the end add nothing.
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_NEAR(seen[0], 8.0f, 1e-4f);
  EXPECT_NEAR(seen[2], 4.0f, 1e-4f);
  EXPECT_EQ(seen.back(), 0.0f);
}

TEST_F(TweenTest, OnUpdateGetsEasedProgressForTransformTweens) {
  std::vector<float> seen;
  tweens.MoveLocal(go, {1, 0, 0}, 0.4f).ease(Ease::InQuad).onUpdate([&](float e) {
    seen.push_back(e);
  });
  Frames(4);
  ASSERT_EQ(seen.size(), 4u);
  // The second of four steps is at t = 0.5. Seeing 0.25 shows that the callback gets the eased
  // value and not the raw time.
  EXPECT_NEAR(seen[1], 0.25f, 1e-5f);
  EXPECT_EQ(seen[3], 1.0f);
}

TEST_F(TweenTest, ColourValueThroughASetter) {
  Vec4 colour(1);
  // Red stays at 1, while green and the fourth component fall from 1 to 0 and are both at 0.5
  // after five frames.
  tweens.Value(go, Vec4(1, 1, 1, 1), Vec4(1, 0, 0, 0), 1.0f, [&](Vec4 c) { colour = c; });
  Frames(5);
  EXPECT_NEAR(colour.y, 0.5f, 1e-4f);
  EXPECT_NEAR(colour.w, 0.5f, 1e-4f);
  Frames(5);
  EXPECT_EQ(colour, Vec4(1, 0, 0, 0));
}

TEST_F(TweenTest, ValueToReadsItsStartWhenTheDelayEnds) {
  float alpha = 1.0f;
  tweens
      .ValueTo(
          go, [&] { return alpha; }, 0.0f, 1.0f, [&](float a) { alpha = a; })
      .delay(0.3f);
  Frames(1);
  alpha = 0.5f;  // changed while the tween still waits
  // Two frames finish the delay and five cover half the fade from 0.5, giving 0.25. A start read
  // when the tween was created would give 0.5.
  Frames(2 + 5);
  EXPECT_NEAR(alpha, 0.25f, 1e-4f);
}

TEST_F(TweenTest, CustomGetsEasedProgressAndBeginsOnce) {
  int begins = 0;
  std::vector<float> progress;
  tweens
      .Custom(
          nullptr, 0.2f, [&](float e) { progress.push_back(e); }, [&] { ++begins; })
      .loops(3)
      .ease(Ease::InQuad);
  Frames(10);
  EXPECT_EQ(begins, 1);
  // Three loops of two frames give 0.25, 0, 0.25, 0, 0.25, 1. A frame landing on the end of an
  // inner loop reports the start of the next one, while the last loop reports its end. The begin
  // callback is not repeated per loop.
  ASSERT_EQ(progress.size(), 6u);
  EXPECT_NEAR(progress[0], 0.25f, 1e-5f);
  EXPECT_NEAR(progress[1], 0.0f, 1e-5f);  // restarted
  EXPECT_EQ(progress.back(), 1.0f);
}

// --- timing options ------------------------------------------------------------

TEST_F(TweenTest, DelayHoldsTheStartAndTakesTheStartValueAfterIt) {
  tweens.MoveLocal(go, {10, 0, 0}, 1.0f).delay(0.3f);
  Frames(2);
  go->transform().SetLocalPosition({4, 0, 0});  // moved during the delay
  Frames(1);
  // The delay has just run out, so the tween starts from the new place: 4, then 7 halfway, then
  // 10.
  EXPECT_NEAR(X(), 4.0f, 1e-4f);
  Frames(5);
  EXPECT_NEAR(X(), 7.0f, 1e-4f);
  Frames(5);
  EXPECT_EQ(X(), 10.0f);
}

TEST_F(TweenTest, DelayLeftoverCountsTowardsTheTween) {
  // The 0.1 s frame uses 0.05 s for the delay and spends the other 0.05 s on the move, which gives
  // 10 * 0.05 = 0.5. Dropping the remainder would make delayed tweens run late.
  tweens.MoveLocal(go, {10, 0, 0}, 1.0f).delay(0.05f);
  Frames(1);
  EXPECT_NEAR(X(), 0.5f, 1e-4f);
}

TEST_F(TweenTest, PingPongGoesThereAndBack) {
  int completions = 0;
  tweens.MoveLocal(go, {10, 0, 0}, 1.0f).loops(2, LoopType::PingPong).onComplete([&] {
    ++completions;
  });
  // The object turns at frame 10 and is back at frame 20. Completion must come after the second
  // leg and not at the turn.
  const struct {
    int frame;
    float x;
  } expected[] = {{5, 5}, {10, 10}, {13, 7}, {15, 5}, {19, 1}, {20, 0}, {25, 0}};
  int at = 0;
  for (auto& e : expected) {
    Frames(e.frame - at);
    at = e.frame;
    EXPECT_NEAR(X(), e.x, 1e-4f) << "frame " << e.frame;
    EXPECT_EQ(completions, e.frame >= 20 ? 1 : 0) << "frame " << e.frame;
  }
  EXPECT_EQ(X(), 0.0f);
}

TEST_F(TweenTest, OddPingPongCountEndsAtTheTarget) {
  tweens.MoveLocal(go, {10, 0, 0}, 0.5f).loops(3, LoopType::PingPong);
  // Legs last five frames, so frame 12 is two frames into the third leg: 10 * 2 / 5 = 4.
  Frames(12);
  EXPECT_NEAR(X(), 4.0f, 1e-4f);  // on the way out again
  Frames(3);
  EXPECT_EQ(X(), 10.0f);
  EXPECT_FALSE(tweens.IsTweening(go));
}

TEST_F(TweenTest, RestartLoopsJumpBackToTheStart) {
  tweens.MoveLocal(go, {10, 0, 0}, 1.0f).loops(3);
  Frames(13);
  EXPECT_NEAR(X(), 3.0f, 1e-4f);
  Frames(16);
  EXPECT_NEAR(X(), 9.0f, 1e-4f);
  // Frame 30 is the end of a loop, but of the last one, so the object stays at 10 and does not
  // jump back to 0.
  Frames(1);
  EXPECT_EQ(X(), 10.0f);
  EXPECT_FALSE(tweens.IsTweening(go));
}

TEST_F(TweenTest, EndlessLoopsKeepRunning) {
  int completions = 0;
  int id = tweens.MoveLocal(go, {10, 0, 0}, 1.0f).loops(-1, LoopType::PingPong).onComplete([&] {
    ++completions;
  });
  Frames(1005);  // 100 legs, then half of an outgoing one
  EXPECT_TRUE(tweens.IsRunning(id));
  EXPECT_NEAR(X(), 5.0f, 1e-3f);
  Frames(10);
  // 101 legs and five frames have now passed. An odd number of finished legs means the object is
  // on its way back.
  EXPECT_NEAR(X(), 5.0f, 1e-3f);  // now halfway back
  EXPECT_EQ(completions, 0);
}

// The single 0.3 s step is long enough for six legs of 0.05 s, more than any row asks for. The end
// follows the requested leg count, back at 0 when even and at 10 when odd, and completion still
// comes once.
TEST_F(TweenTest, ALongFrameOverTheLastLegsEndsOnTheRightSide) {
  const struct {
    int legs;
    float endX;
  } cases[] = {{2, 0}, {3, 10}, {4, 0}};
  for (auto& c : cases) {
    go->transform().SetLocalPosition(Vec3(0));
    int completions = 0;
    tweens.MoveLocal(go, {10, 0, 0}, 0.05f).loops(c.legs, LoopType::PingPong).onComplete([&] {
      ++completions;
    });
    world.Step(0.3f);
    EXPECT_EQ(X(), c.endX) << c.legs << " legs";
    EXPECT_EQ(completions, 1) << c.legs << " legs";
  }
}

TEST_F(TweenTest, ALongFrameCrossesSeveralLegs) {
  tweens.MoveLocal(go, {10, 0, 0}, 0.1f).loops(-1, LoopType::PingPong);
  // 0.23 s is 2.3 legs. The two full legs cancel out and the remaining 0.3 puts the object at 3.
  world.Step(0.23f);  // out, back, then 30% of the way out again
  EXPECT_NEAR(X(), 3.0f, 1e-3f);
}

TEST_F(TweenTest, CompletionFiresOnceOnTheLastFrame) {
  std::vector<int64_t> frames;
  tweens.MoveLocal(go, {1, 0, 0}, 1.0f).onComplete([&] {
    frames.push_back(world.time().frameCount());
  });
  Frames(9);
  EXPECT_TRUE(frames.empty());
  // Running well past the end shows that completion does not fire a second time.
  Frames(20);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], 9);  // the 10th frame
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsPaused) {
  GameObject* panel = world.CreateObject("pause panel");
  world.time().SetTimeScale(0.0f);
  tweens.MoveLocal(panel, {10, 0, 0}, 1.0f).delay(0.2f).useRealTime();
  tweens.MoveLocal(go, {10, 0, 0}, 1.0f);
  // The panel spends two frames on its delay and five on half of its move, although scaled time
  // stands still.
  Frames(7);
  EXPECT_NEAR(panel->transform().localPosition().x, 5.0f, 1e-4f);
  EXPECT_EQ(X(), 0.0f);
  world.time().SetTimeScale(0.5f);
  // At half speed two frames are 0.1 s of scaled time, a tenth of the way.
  Frames(2);
  EXPECT_NEAR(X(), 1.0f, 1e-4f);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEnd) {
  int completions = 0;
  // A zero duration leaves no fraction to divide out, so the first step must go straight to the
  // end and complete.
  tweens.MoveLocal(go, {3, 0, 0}, 0.0f).onComplete([&] { ++completions; });
  Frames(1);
  EXPECT_EQ(X(), 3.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TweensStepBeforeWaitingTasksResume) {
  struct Watcher : Component {
    std::vector<float>* seen = nullptr;
    void Start() override {
      // The component is passed as a parameter and not captured. Parameters are kept in the
      // coroutine's frame, while captures live in the lambda object, which is gone once this
      // statement ends.
      StartTask([](Watcher* self) -> Task {
        for (;;) {
          co_await NextFrame();
          self->seen->push_back(self->transform().localPosition().x);
        }
      }(this));
    }
  };
  std::vector<float> seen;
  GameObject* watched = world.CreateObject("watched");
  watched->AddComponent<Watcher>()->seen = &seen;
  tweens.MoveLocal(watched, {10, 0, 0}, 1.0f);
  Frames(3);
  // Resumed in frames 2 and 3, each time after that frame's tween step.
  ASSERT_EQ(seen.size(), 2u);
  // If tasks resumed before the tweens stepped, these two would read 1 and 2.
  EXPECT_NEAR(seen[0], 2.0f, 1e-4f);
  EXPECT_NEAR(seen[1], 3.0f, 1e-4f);
}

// --- ids, cancelling and lost targets ----------------------------------------------

TEST_F(TweenTest, IdsAreNonZeroAndNeverReused) {
  int a = tweens.MoveLocal(go, {1, 0, 0}, 1.0f);
  tweens.Cancel(a);
  // The frame gives the manager a chance to drop the cancelled tween, so a reused id would show up
  // below.
  Frames(1);
  int b = tweens.MoveLocal(go, {1, 0, 0}, 1.0f);
  int c = tweens.Float(0, 1, 1.0f);
  EXPECT_NE(a, 0);
  EXPECT_NE(b, a);
  EXPECT_NE(c, b);
  EXPECT_NE(c, a);
  EXPECT_FALSE(tweens.IsRunning(a));
  EXPECT_TRUE(tweens.IsRunning(b));
  EXPECT_FALSE(tweens.IsRunning(0));
}

TEST_F(TweenTest, MissingTargetGivesNoTween) {
  ScopedLogCapture log;
  GameObject* gone = world.CreateObject("gone");
  world.Destroy(gone);
  // Starting on a destroyed object still returns a builder. Its id is 0, which stands for no
  // tween, so callers can chain options without checking first.
  TweenBuilder b = tweens.MoveLocal(gone, {1, 0, 0}, 1.0f);
  b.ease(Ease::InQuad).delay(1).onComplete([] { FAIL(); });  // options on nothing are harmless
  EXPECT_EQ(b.id(), 0);
  EXPECT_EQ(Tween::Move(nullptr, {1, 0, 0}, 1.0f).id(), 0);
  // A zero axis gives no direction to turn around, so this is refused as well, although the object
  // exists.
  EXPECT_EQ(tweens.RotateAround(go, Vec3(0), 90, 1.0f).id(), 0);
  EXPECT_TRUE(log.Contains("tween not started"));
  Frames(12);
  EXPECT_EQ(tweens.runningCount(), 0u);
}

TEST_F(TweenTest, CancelStopsWithoutCompleting) {
  GameObject* other = world.CreateObject("other");
  int completions = 0;
  auto done = [&] { ++completions; };
  struct Case {
    const char* name;
    std::function<void()> cancel;
    bool otherRuns;
  };
  // The first cancel case captures this variable by reference, so it is declared before the table
  // and set again in each pass.
  int id = 0;
  const Case cases[] = {
      {"by id", [&] { tweens.Cancel(id); }, true},
      {"by object", [&] { tweens.CancelAll(go); }, true},
      {"all", [&] { tweens.CancelAll(); }, false},
  };
  for (const Case& c : cases) {
    go->transform().SetLocalPosition(Vec3(0));
    other->transform().SetLocalPosition(Vec3(0));
    id = tweens.MoveLocal(go, {10, 0, 0}, 1.0f).onComplete(done);
    tweens.Scale(go, 2.0f, 1.0f).onComplete(done);
    tweens.MoveLocal(other, {10, 0, 0}, 1.0f);
    Frames(4);
    c.cancel();
    EXPECT_FALSE(tweens.IsRunning(id)) << c.name;
    // Fourteen frames in total let a 1 s tween finish. An uncancelled move ends at 10, a cancelled
    // one stays at the 4 it had reached.
    Frames(10);
    EXPECT_NEAR(X(), 4.0f, 1e-4f) << c.name;  // stays where it was stopped
    EXPECT_NEAR(other->transform().localPosition().x, c.otherRuns ? 10.0f : 4.0f, 1e-4f) << c.name;
    // Clears what is left over, so the next case starts with no running tweens.
    tweens.CancelAll();
  }
  // Only the scale tween of the "by id" case was left to finish.
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, IsTweeningFollowsTheObjectsTweens) {
  GameObject* other = world.CreateObject("other");
  EXPECT_FALSE(tweens.IsTweening(go));
  tweens.MoveLocal(go, {1, 0, 0}, 0.2f);
  tweens.Custom(other, 0.4f, [](float) {});
  tweens.Float(0, 1, 1.0f);  // no target: counts for nobody
  EXPECT_TRUE(tweens.IsTweening(go));
  EXPECT_TRUE(Tween::IsTweening(other));
  // The 0.2 s move ends on this second frame, while the 0.4 s custom tween is still halfway.
  Frames(2);
  EXPECT_FALSE(tweens.IsTweening(go));
  EXPECT_TRUE(tweens.IsTweening(other));
}

TEST_F(TweenTest, DestroyedTargetEndsQuietly) {
  struct Case {
    const char* name;
    float delay;
    bool destroyParent;
  } cases[] = {
      {"running", 0.0f, false}, {"still waiting", 1.0f, false}, {"with its parent", 0.0f, true}};
  for (const Case& c : cases) {
    GameObject* parent = world.CreateObject("parent");
    GameObject* target = world.CreateObject("target", &parent->transform());
    int calls = 0;
    int id = tweens.MoveLocal(target, {10, 0, 0}, 1.0f)
                 .delay(c.delay)
                 .onUpdate([&](float) { ++calls; })
                 .onComplete([&] { ++calls; });
    // This tween has no delay, so in the "still waiting" case there is one running and one waiting
    // tween on the same target.
    int custom = tweens.Custom(target, 1.0f, [&](float) { ++calls; });
    Frames(3);
    int before = calls;
    world.Destroy(c.destroyParent ? parent : target);
    // With the 3 frames before, this passes the 1 s delay, so a waiting tween that outlived its
    // target would start and be counted.
    Frames(15);
    EXPECT_EQ(calls, before) << c.name;
    EXPECT_FALSE(tweens.IsRunning(id)) << c.name;
    EXPECT_FALSE(tweens.IsRunning(custom)) << c.name;
    EXPECT_EQ(tweens.runningCount(), 0u) << c.name;
  }
}

TEST_F(TweenTest, DestroyingTheTargetInsideACallbackIsSafe) {
  // The object is destroyed in the middle of its own tween's step, on the first frame. The manager
  // must not touch the target again after the callback returns.
  tweens.MoveLocal(go, {10, 0, 0}, 1.0f).onUpdate([&](float) { world.Destroy(go); });
  Frames(5);
  EXPECT_EQ(world.Find("crate"), nullptr);
  EXPECT_EQ(tweens.runningCount(), 0u);
}

// --- callbacks that change the tween set -------------------------------------------

TEST_F(TweenTest, CancellingFromCallbacksIsSafe) {
  GameObject* other = world.CreateObject("other");
  struct Case {
    const char* name;
    bool cancelSelf;   // first tween cancels itself from onUpdate on its 3rd step
    bool cancelOther;  // ... cancels the second tween instead
    bool cancelAll;    // ... cancels everything
    float firstEndX;
    float secondEndX;
    int completions;
  } cases[] = {
      {"self", true, false, false, 3, 10, 1},
      {"other", false, true, false, 10, 3, 1},
      {"all", false, false, true, 3, 3, 0},
  };
  for (const Case& c : cases) {
    go->transform().SetLocalPosition(Vec3(0));
    other->transform().SetLocalPosition(Vec3(0));
    int completions = 0;
    int steps = 0;
    // Declared before the chain because the callback needs the id, which is known once the chain
    // has returned. Capturing it by reference gives the callback the final value.
    int first = 0;
    // The second tween is stepped after the first in the same frame, so its
    // third step has already happened when the cancel lands in the fourth frame.
    int second = tweens.MoveLocal(other, {10, 0, 0}, 1.0f).onComplete([&] { ++completions; });
    first = tweens.MoveLocal(go, {10, 0, 0}, 1.0f)
                .onUpdate([&](float) {
                  // The cancel happens in frame 3. The expected 3 for the other object shows that
                  // the tween created first has already taken its third step by then.
                  if (++steps != 3) return;
                  if (c.cancelSelf) tweens.Cancel(first);
                  if (c.cancelOther) tweens.Cancel(second);
                  if (c.cancelAll) tweens.CancelAll();
                })
                .onComplete([&] { ++completions; });
    Frames(15);
    EXPECT_NEAR(X(), c.firstEndX, 1e-4f) << c.name;
    EXPECT_NEAR(other->transform().localPosition().x, c.secondEndX, 1e-4f) << c.name;
    // In the first two cases the tween that was not cancelled still completes, hence 1. Cancelling
    // everything leaves none to complete.
    EXPECT_EQ(completions, c.completions) << c.name;
    EXPECT_EQ(tweens.runningCount(), 0u) << c.name;
  }
}

// A cancel takes effect within the step that is running. From begin, the apply that would follow
// is skipped. From apply, that one call has happened, but neither the update nor the completion
// callback follows.
TEST_F(TweenTest, CancellingFromBeginOrApplyStopsAtOnce) {
  struct Case {
    const char* name;
    bool inBegin;
    int applies;
  } cases[] = {{"begin", true, 0}, {"apply", false, 1}};
  for (const Case& c : cases) {
    int applies = 0;
    int updates = 0;
    int id = 0;
    id = tweens
             .Custom(
                 go, 1.0f,
                 [&](float) {
                   ++applies;
                   tweens.Cancel(id);
                 },
                 [&] {
                   if (c.inBegin) tweens.Cancel(id);
                 })
             .onUpdate([&](float) { ++updates; })
             .onComplete([&] { ++updates; });
    Frames(12);
    EXPECT_EQ(applies, c.applies) << c.name;
    EXPECT_EQ(updates, 0) << c.name;
  }
}

TEST_F(TweenTest, CompletionCanCancelOthersAndItself) {
  int otherCompleted = 0;
  int second = tweens.MoveLocal(go, {0, 5, 0}, 1.0f).onComplete([&] { ++otherCompleted; });
  int first = 0;
  first = tweens.Float(0, 1, 0.3f).onComplete([&] {
    tweens.Cancel(first);  // already over: a no-op
    tweens.Cancel(second);
  });
  Frames(12);
  EXPECT_EQ(otherCompleted, 0);
  // The short tween ends in frame 3, after the move has taken its third step: 5 * 0.3 = 1.5.
  EXPECT_NEAR(go->transform().localPosition().y, 1.5f, 1e-4f);
}

TEST_F(TweenTest, CallbacksCanStartTweensThatRunFromTheNextFrame) {
  std::vector<int> order;
  tweens.MoveLocal(go, {1, 0, 0}, 0.2f).onComplete([&] {
    order.push_back(1);
    EXPECT_FALSE(tweens.IsTweening(go));  // the finished tween no longer counts
    tweens.MoveLocal(go, {1, 2, 0}, 0.2f).onComplete([&] { order.push_back(2); });
    EXPECT_TRUE(tweens.IsTweening(go));
  });
  Frames(2);
  EXPECT_EQ(order, std::vector<int>{1});
  // The new tween began in frame 2 but was not stepped in it. Otherwise y would already be 1,
  // which is what frame 3 brings.
  EXPECT_EQ(go->transform().localPosition().y, 0.0f);
  Frames(1);
  EXPECT_NEAR(go->transform().localPosition().y, 1.0f, 1e-4f);
  Frames(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(go->transform().localPosition(), Vec3(1, 2, 0));
}

TEST_F(TweenTest, ATweenStartedAndCancelledInTheSameCallbackNeverRuns) {
  int steps = 0;
  tweens.Float(0, 1, 0.1f).onComplete([&] {
    int id = tweens.Float(0, 1, 1.0f, [&](float) { ++steps; });
    // The tween has not been stepped yet, so cancelling must also reach tweens that were added
    // during the current step.
    tweens.Cancel(id);
  });
  Frames(5);
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(tweens.runningCount(), 0u);
}

// --- short calls ----------------------------------------------------------------------

TEST_F(TweenTest, ShortCallsReachTheObjectsWorld) {
  World second;  // now the current world; the object still belongs to the first
  // The short call finds the manager through the object's own world. Using the current world would
  // put the tween in `second`, which is not stepped here, and the object would not move.
  int id = Tween::MoveLocal(go, {0, 1, 0}, 0.5f).ease(Ease::InSine).delay(0.2f);
  EXPECT_TRUE(tweens.IsRunning(id));
  // Looking for the manager without creating it shows that the call left nothing behind in the
  // wrong world.
  EXPECT_EQ(second.findSystem<TweenManager>(), nullptr);
  // Two frames of delay and five of movement end exactly on the target.
  Frames(7);
  EXPECT_EQ(go->transform().localPosition().y, 1.0f);
  Tween::Scale(go, {2, 2, 2}, 0.5f);
  Tween::CancelAll(go);
  EXPECT_FALSE(Tween::IsTweening(go));
}

}  // namespace
}  // namespace engine
