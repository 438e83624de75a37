// The shared timed tasks, frame by frame: the value each one applies in each
// frame, zero durations (also while the game is paused), the end action one
// frame after the final value, exact landings, and targets that disappear.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/time/Tween.h"
#include "game/util/TolvaUtils.h"
#include "tests/game/util/TaskScene.h"

using engine::Quat;
using engine::Task;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using game::TolvaUtils;
using game::test::TaskScene;
using Row = std::vector<float>;

namespace {

constexpr float kPi = 3.1415927f;

// Awkward ends, so a lerp that is not exact at t = 1 shows.
const Vec3 kFrom(0.1f, -0.3f, 0.7f);
const Vec3 kTo(4.3f, 2.9f, -1.1f);
const Vec2 kFrom2(0.1f, 5.3f);
const Vec2 kTo2(-40.7f, 12.9f);
// A quarter turn about Y, from 10 to 100 degrees.
const Quat kTurnFrom = engine::EulerToQuat(Vec3(0.0f, 10.0f, 0.0f));
const Quat kTurnTo = engine::EulerToQuat(Vec3(0.0f, 100.0f, 0.0f));

// Expected position at progress t, for example (2.2, 1.3, -0.2) at 0.5. From 1 on it returns kTo
// itself, because the sum can round to a neighbouring float and the exact-landing test compares
// with ==.
Vec3 P(float t) { return t >= 1.0f ? kTo : kFrom + (kTo - kFrom) * t; }
Vec2 R(float t) { return t >= 1.0f ? kTo2 : kFrom2 + (kTo2 - kFrom2) * t; }
// The same rule for a single number: F(0.15, 0.85, 0.25) is 0.325.
float F(float from, float to, float t) { return t >= 1.0f ? to : from + (to - from) * t; }

// Flattens a vector, then adds extra readings such as the number of callbacks, so that one Row
// holds all that a frame is checked for.
Row Cat(Vec3 v, std::vector<float> more = {}) {
  Row r{v.x, v.y, v.z};
  r.insert(r.end(), more.begin(), more.end());
  return r;
}
Row Cat(Vec2 v, std::vector<float> more = {}) {
  Row r{v.x, v.y};
  r.insert(r.end(), more.begin(), more.end());
  return r;
}
// Compared component by component, so an expected rotation needs the same sign as the actual one:
// q and -q are the same turn but different rows.
Row Q(const Quat& q) { return {q.w, q.x, q.y, q.z}; }

float Active(const engine::GameObject* go) { return go->activeSelf() ? 1.0f : 0.0f; }
// std::stof throws on text that is not a number, so the task must have written its first value in
// the frame it starts in.
float Shown(const engine::Text* text) { return std::stof(text->text()); }

// One task: how to build it, what to read after each frame, and what must
// be read after frame 0 (the frame it starts in), 1, 2, ...
struct StepCase {
  // Serves as the test's name and as the printed form of the case, so it must be unique and free
  // of spaces and punctuation.
  const char* name;
  // Runs inside the host's Update in frame 0. A case can therefore set up the scene here, just
  // before its task is built.
  std::function<Task(TaskScene&)> make;
  // Called once after each checked frame. It may also act on the scene, as the scale-hide case
  // with a delay does.
  std::function<Row(TaskScene&)> read;
  // The last row is special: the task must have ended by then, the value must hold for another
  // frame, and the 60 frames a second run must match it exactly.
  std::vector<Row> frames;
  // Zero stands for a paused game: frames still run, but the time they add is 0.
  float timeScale = 1.0f;
};

std::ostream& operator<<(std::ostream& os, const StepCase& c) { return os << c.name; }

Row MoverPosition(TaskScene& s) { return Cat(s.mover->transform().position(), {float(s.calls)}); }
// The scene puts the parent at x = 10, so the child's world and local positions differ by 10 in x.
// A task that mixes up the two spaces fails one of the two child cases.
Row ChildWorld(TaskScene& s) { return Cat(s.child->transform().position()); }
Row ChildLocal(TaskScene& s) { return Cat(s.child->transform().localPosition()); }
Row Anchored(TaskScene& s) { return Cat(s.rect->anchoredPosition(), {float(s.calls)}); }
// The number shown drops its fraction toward zero: at a quarter of the way, 0 to 7 gives 1.75 and
// shows 1, 10 to 0 gives 7.5 and shows 7, and -10 to 0 gives -7.5 and shows -7.
Row CountRow(TaskScene& s) { return {Shown(s.text), float(s.calls)}; }

// P(t) for each t, then the end-action row.
std::vector<Row> PositionRows(std::vector<float> ts, bool ended) {
  // Builds one row per progress value with no callback yet, then one more frame at the final
  // value. That last frame is where the callback, if there is one, has been counted, so four
  // values make five rows.
  std::vector<Row> rows;
  for (float t : ts) rows.push_back(Cat(P(t), {0.0f}));
  rows.push_back(Cat(kTo, {ended ? 1.0f : 0.0f}));
  return rows;
}
std::vector<Row> AnchoredRows(std::vector<float> ts, bool ended) {
  std::vector<Row> rows;
  // The scene leaves the rect at (7, 7), which differs from kFrom2, so a task that writes its
  // start value before the delay is over is caught.
  for (float t : ts) rows.push_back(Cat(t < 0.0f ? Vec2(7.0f) : R(t), {0.0f}));  // t < 0: untouched
  rows.push_back(Cat(kTo2, {ended ? 1.0f : 0.0f}));
  return rows;
}

// A straight line with half a sine wave on top: nothing extra at the ends, the full height at t =
// 0.5. Between kFrom and kTo with height 2, y there is 1.3 + 2 = 3.3.
Vec3 Arc(Vec3 from, Vec3 to, float t, float height) {
  return from + (to - from) * t + Vec3(0.0f, std::sin(kPi * t) * height, 0.0f);
}

// Progress of a one-second task after frames 0 to 3. The starting frame already adds its 0.25 s,
// so the first row is 0.25 and not 0.
const std::vector<float> kQuarters{0.25f, 0.5f, 0.75f, 1.0f};

// The table behind both frame tests. Rows are worked out for steps of 0.25 s, so a new case needs
// durations and delays that are multiples of it.
std::vector<StepCase> StepCases() {
  return {
      {"PositionWithCallback",
       [](TaskScene& s) { return TolvaUtils::LerpPosition(s.mover, kFrom, kTo, 1.0f, s.Count()); },
       MoverPosition, PositionRows(kQuarters, true)},
      {"PositionInWorldSpaceOnChild",
       [](TaskScene& s) { return TolvaUtils::LerpPosition(s.child, kFrom, kTo, 1.0f, false); },
       ChildWorld,
       {Cat(P(0.25f)), Cat(P(0.5f)), Cat(P(0.75f)), Cat(kTo), Cat(kTo)}},
      {"PositionInLocalSpaceOnChild",
       [](TaskScene& s) { return TolvaUtils::LerpPosition(s.child, kFrom, kTo, 1.0f, true); },
       ChildLocal,
       {Cat(P(0.25f)), Cat(P(0.5f)), Cat(P(0.75f)), Cat(kTo), Cat(kTo)}},
      {"ScaleWithCallback",
       [](TaskScene& s) {
         // The first frame gives 0.3 + 1.4 * 0.25 = 0.65.
         return TolvaUtils::LerpScale(s.mover, Vec3(0.3f), Vec3(1.7f), 1.0f, s.Count());
       },
       [](TaskScene& s) { return Cat(s.mover->transform().localScale(), {float(s.calls)}); },
       {Cat(Vec3(0.65f), {0}), Cat(Vec3(1.0f), {0}), Cat(Vec3(1.35f), {0}), Cat(Vec3(1.7f), {0}),
        Cat(Vec3(1.7f), {1})}},
      {"Rotation",
       [](TaskScene& s) { return TolvaUtils::LerpRotation(s.mover, kTurnFrom, kTurnTo, 1.0f); },
       [](TaskScene& s) { return Q(s.mover->transform().rotation()); },
       {Q(glm::slerp(kTurnFrom, kTurnTo, 0.25f)), Q(glm::slerp(kTurnFrom, kTurnTo, 0.5f)),
        Q(glm::slerp(kTurnFrom, kTurnTo, 0.75f)), Q(kTurnTo), Q(kTurnTo)}},
      {"AnchoredPosition",
       [](TaskScene& s) { return TolvaUtils::LerpRectTransformPos(s.rect, kFrom2, kTo2, 1.0f); },
       Anchored, AnchoredRows(kQuarters, false)},
      {"AnchoredPositionWithCallback",
       [](TaskScene& s) {
         return TolvaUtils::LerpRectTransformPos(s.rect, kFrom2, kTo2, 1.0f, s.Count());
       },
       Anchored, AnchoredRows(kQuarters, true)},
      {"AnchoredPositionAfterDelay",
       [](TaskScene& s) {
         // The half second of delay covers frames 0 and 1; the first movement, at progress 0.25,
         // shows in frame 2.
         return TolvaUtils::LerpRectTransformPos(s.rect, kFrom2, kTo2, 1.0f, 0.5f);
       },
       Anchored, AnchoredRows({-1.0f, -1.0f, 0.25f, 0.5f, 0.75f, 1.0f}, false)},
      {"AnchoredPositionOnACurve",
       [](TaskScene& s) {
         // The curve squares the progress, so 0.25, 0.5 and 0.75 become 0.0625, 0.25 and 0.5625,
         // while 1 stays 1.
         return TolvaUtils::LerpRectTransformPos(s.rect, kFrom2, kTo2, 1.0f, engine::Ease::InQuad);
       },
       Anchored, AnchoredRows({0.0625f, 0.25f, 0.5625f, 1.0f}, false)},
      {"FillAfterDelay",
       [](TaskScene& s) { return TolvaUtils::LerpFillAmount(s.image, 0.15f, 0.85f, 1.0f, 0.5f); },
       [](TaskScene& s) { return Row{s.image->fillAmount()}; },
       {{0.9f},
        {0.9f},
        {F(0.15f, 0.85f, 0.25f)},
        {0.5f},
        {F(0.15f, 0.85f, 0.75f)},
        {0.85f},
        {0.85f}}},
      {"CanvasGroupAlpha",
       [](TaskScene& s) {
         // Passes the object, not the component: the task has to find the CanvasGroup on it.
         return TolvaUtils::LerpCanvasGroupAlpha(&s.group->gameObject(), 0.95f, 0.05f, 1.0f);
       },
       [](TaskScene& s) { return Row{s.group->alpha()}; },
       {{F(0.95f, 0.05f, 0.25f)}, {0.5f}, {F(0.95f, 0.05f, 0.75f)}, {0.05f}, {0.05f}}},
      {"GraphicAlphaKeepsItsColour",
       [](TaskScene& s) {
         // Three different colour channels, so a task that overwrites or swaps them shows up. The
         // starting alpha of 0.5 must give way to the task's own range, which is at 0.1 + 0.8 *
         // 0.25 = 0.3 after the first frame.
         s.image->SetColor(Vec4(0.2f, 0.4f, 0.6f, 0.5f));
         return TolvaUtils::LerpAlpha(s.image, 0.1f, 0.9f, 1.0f);
       },
       [](TaskScene& s) {
         Vec4 c = s.image->color();
         return Row{c.x, c.y, c.z, c.w};
       },
       {{0.2f, 0.4f, 0.6f, 0.3f},
        {0.2f, 0.4f, 0.6f, 0.5f},
        {0.2f, 0.4f, 0.6f, 0.7f},
        {0.2f, 0.4f, 0.6f, 0.9f},
        {0.2f, 0.4f, 0.6f, 0.9f}}},
      {"ScaleHideShrinksThenSwitchesOff",
       [](TaskScene& s) {
         // The task shrinks from the scale it finds: from 2, the first frame leaves 2 * 0.75 =
         // 1.5. The object is still active in the frame that reaches zero and is switched off in
         // the next.
         s.mover->transform().SetLocalScale(Vec3(2.0f));
         return TolvaUtils::LerpScaleHide(s.mover, 1.0f, 0.0f);
       },
       [](TaskScene& s) { return Cat(s.mover->transform().localScale(), {Active(s.mover)}); },
       {Cat(Vec3(1.5f), {1}), Cat(Vec3(1.0f), {1}), Cat(Vec3(0.5f), {1}), Cat(Vec3(0.0f), {1}),
        Cat(Vec3(0.0f), {0})}},
      {"ScaleHideReadsTheScaleAfterItsDelay",
       [](TaskScene& s) { return TolvaUtils::LerpScaleHide(s.mover, 1.0f, 0.5f); },
       [](TaskScene& s) {
         // Something else grows the object while the task waits out its delay.
         if (s.world.time().frameCount() <= 3) s.mover->transform().SetLocalScale(Vec3(4.0f));
         // The scene's constructor uses up one frame, so the condition holds in frames 0 and 1.
         // Frame 2 must then show 4 * 0.75 = 3, which only a scale read after the delay can give.
         return Cat(s.mover->transform().localScale(), {Active(s.mover)});
       },
       {Cat(Vec3(4.0f), {1}), Cat(Vec3(4.0f), {1}), Cat(Vec3(3.0f), {1}), Cat(Vec3(2.0f), {1}),
        Cat(Vec3(1.0f), {1}), Cat(Vec3(0.0f), {1}), Cat(Vec3(0.0f), {0})}},
      {"ProjectileArc",
       [](TaskScene& s) {
         // The arguments after the end point are the duration, the height, the delay and whether
         // to move in local space.
         return TolvaUtils::LerpPositionProjectile(s.mover, kFrom, kTo, 1.0f, 2.0f, 0.0f, false);
       },
       [](TaskScene& s) { return Cat(s.mover->transform().position()); },
       {Cat(Arc(kFrom, kTo, 0.25f, 2.0f)), Cat(Arc(kFrom, kTo, 0.5f, 2.0f)),
        Cat(Arc(kFrom, kTo, 0.75f, 2.0f)), Cat(kTo), Cat(kTo)}},
      // Placed at the start in world space, then flown in the parent's space.
      {"ProjectileDelayedInLocalSpace",
       [](TaskScene& s) {
         // The parent stands at x = 10. During the delay the child is at world x = 1; after it,
         // local x = 1 + 4 * 0.25 = 2 is world x = 12, and the local end of 5 is world 15.
         return TolvaUtils::LerpPositionProjectile(s.child, Vec3(1, 0, 0), Vec3(5, 0, 0), 1.0f,
                                                   1.0f, 0.5f, true);
       },
       ChildWorld,
       {Cat(Vec3(1, 0, 0)), Cat(Vec3(1, 0, 0)), Cat(Vec3(12, std::sin(kPi * 0.25f), 0)),
        Cat(Vec3(13, 1, 0)), Cat(Vec3(14, std::sin(kPi * 0.75f), 0)), Cat(Vec3(15, 0, 0)),
        Cat(Vec3(15, 0, 0))}},
      {"TurnOffAfterHalfASecond",
       [](TaskScene& s) { return TolvaUtils::TurnOffAfterDelay(s.mover, 0.5f); },
       [](TaskScene& s) { return Row{Active(s.mover)}; },
       {{1}, {1}, {0}}},
      {"TurnOffAtOnce",
       [](TaskScene& s) { return TolvaUtils::TurnOffAfterDelay(s.mover); },
       [](TaskScene& s) { return Row{Active(s.mover)}; },
       {{0}}},
      // Counting keeps going while progress is <= 1, so the exact landing at
      // 1.0 is shown twice before the callback.
      {"CountUpTruncates",
       [](TaskScene& s) { return TolvaUtils::CountNumericalText(s.text, 1.0f, 0, 7, s.Count()); },
       CountRow,
       {{1, 0}, {3, 0}, {5, 0}, {7, 0}, {7, 0}, {7, 1}}},
      {"CountDownTruncatesTowardZero",
       [](TaskScene& s) { return TolvaUtils::CountNumericalText(s.text, 1.0f, 10, 0, s.Count()); },
       CountRow,
       {{7, 0}, {5, 0}, {2, 0}, {0, 0}, {0, 0}, {0, 1}}},
      {"CountOfNegativesTruncatesTowardZero",
       [](TaskScene& s) { return TolvaUtils::CountNumericalText(s.text, 1.0f, -10, 0, s.Count()); },
       CountRow,
       {{-7, 0}, {-5, 0}, {-2, 0}, {0, 0}, {0, 0}, {0, 1}}},
      // Zero durations land on the final value at once and end one frame later,
      // also while the game is paused (frame time 0, so 0 / 0 must not happen).
      {"ZeroDurationPosition",
       [](TaskScene& s) { return TolvaUtils::LerpPosition(s.mover, kFrom, kTo, 0.0f, s.Count()); },
       MoverPosition,
       {Cat(kTo, {0}), Cat(kTo, {1})}},
      {"ZeroDurationPositionWhilePaused",
       [](TaskScene& s) { return TolvaUtils::LerpPosition(s.mover, kFrom, kTo, 0.0f, s.Count()); },
       MoverPosition,
       {Cat(kTo, {0}), Cat(kTo, {1})},
       0.0f},
      {"ZeroDurationAnchoredWhilePaused",
       [](TaskScene& s) {
         // With both the frame time and the duration at 0, dividing them would give NaN; the rect
         // must land on kTo2 instead.
         return TolvaUtils::LerpRectTransformPos(s.rect, kFrom2, kTo2, 0.0f, s.Count());
       },
       Anchored,
       {Cat(kTo2, {0}), Cat(kTo2, {1})},
       0.0f},
      {"ZeroDurationScaleHideWhilePaused",
       [](TaskScene& s) { return TolvaUtils::LerpScaleHide(s.mover, 0.0f, 0.0f); },
       [](TaskScene& s) { return Cat(s.mover->transform().localScale(), {Active(s.mover)}); },
       {Cat(Vec3(0.0f), {1}), Cat(Vec3(0.0f), {0})},
       0.0f},
      {"NegativeDurationLandsAtOnce",
       [](TaskScene& s) {
         // Expects the same two rows as a zero duration: the final value in frame 0 and the
         // callback in frame 1.
         return TolvaUtils::LerpScale(s.mover, Vec3(0.3f), Vec3(1.7f), -1.0f, s.Count());
       },
       [](TaskScene& s) { return Cat(s.mover->transform().localScale(), {float(s.calls)}); },
       {Cat(Vec3(1.7f), {0}), Cat(Vec3(1.7f), {1})}},
      {"ZeroCountTimeWhilePaused",
       [](TaskScene& s) { return TolvaUtils::CountNumericalText(s.text, 0.0f, 3, 42, s.Count()); },
       CountRow,
       {{42, 0}, {42, 1}},
       0.0f},
  };
}

class TimedTaskFrames : public ::testing::TestWithParam<StepCase> {};

void ExpectRow(const Row& actual, const Row& expected, size_t frame) {
  // A failed ASSERT leaves only this function. It is here so that the loop cannot read past the
  // end of a shorter row.
  ASSERT_EQ(actual.size(), expected.size()) << "frame " << frame;
  for (size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "frame " << frame;
}

TEST_P(TimedTaskFrames, AppliesTheExpectedValueInEachFrameThenEnds) {
  const StepCase& c = GetParam();
  TaskScene s;
  // Set after the constructor's own frame and before the task starts, so the whole task runs at
  // this time scale.
  s.world.time().SetTimeScale(c.timeScale);
  // The lambda may capture by reference because the host calls it and drops it within this very
  // call.
  s.StartInNextFrame([&] { return c.make(s); });
  for (size_t frame = 0; frame < c.frames.size(); ++frame) {
    // Frame 0 has already run as part of starting the task.
    if (frame > 0) s.Frame();
    ExpectRow(c.read(s), c.frames[frame], frame);
  }
  // Fails if a case lists too few frames, because its task would still be running after the last
  // row.
  EXPECT_FALSE(s.Running());
  s.Frame();
  ExpectRow(c.read(s), c.frames.back(), c.frames.size());  // nothing more happens
}

// At 60 frames a second the progress never hits 1 exactly; the clamp must
// still leave the final value itself, bit for bit.
TEST_P(TimedTaskFrames, EndsExactlyOnTheFinalValueAtAnyFrameRate) {
  const StepCase& c = GetParam();
  TaskScene s;
  s.world.time().SetTimeScale(c.timeScale);
  s.StartInNextFrame([&] { return c.make(s); }, 1.0f / 60.0f);
  // These 240 frames are 4 seconds, well over the longest case, which takes 0.5 s of delay and 1 s
  // of movement. The reader runs once, at the end.
  s.world.RunFrames(240, 1.0f / 60.0f);
  // Compares the floats with ==, without the tolerance that ExpectRow allows.
  EXPECT_EQ(c.read(s), c.frames.back());
  EXPECT_FALSE(s.Running());
}

INSTANTIATE_TEST_SUITE_P(TolvaUtils, TimedTaskFrames, ::testing::ValuesIn(StepCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TolvaUtilsTasks, PausedGameHoldsTheStartValueAndNeverEnds) {
  TaskScene s;
  s.world.time().SetTimeScale(0.0f);
  s.StartInNextFrame(
      [&] { return TolvaUtils::LerpPosition(s.mover, kFrom, kTo, 1.0f, s.Count()); });
  // Each frame adds 0 s, so progress stays at 0 / 1 = 0 and the task keeps writing the start
  // value.
  s.world.RunFrames(20, TaskScene::kFrame);
  EXPECT_EQ(s.mover->transform().position(), kFrom);
  EXPECT_TRUE(s.Running());
  s.world.time().SetTimeScale(1.0f);
  // Four frames of 0.25 s bring the progress to 1, and the fifth runs the callback.
  s.world.RunFrames(5, TaskScene::kFrame);
  EXPECT_EQ(s.mover->transform().position(), kTo);
  EXPECT_EQ(s.calls, 1);
}

TEST(TolvaUtilsTasks, ProjectileWithNoHeightFliesStraight) {
  TaskScene s;
  const Vec3 from(0, 1, 0), to(4, 3, 8);
  s.StartInNextFrame([&] {
    return TolvaUtils::LerpPositionProjectile(s.mover, from, to, 1.0f, 0.0f, 0.0f, false);
  });
  for (float t : kQuarters) {
    // Exact comparison works because the ends and the quarter steps are values that floats hold
    // exactly, such as y = 1.5 at t = 0.25.
    EXPECT_EQ(s.mover->transform().position(), from + (to - from) * t) << "t " << t;
    // Advances after the check, since the starting frame already stands at t = 0.25.
    s.Frame();
  }
}

TEST(TolvaUtilsTasks, ProjectileHalfWayIsExactlyItsHeightAboveTheLine) {
  TaskScene s;
  s.StartInNextFrame([&] {
    return TolvaUtils::LerpPositionProjectile(s.mover, Vec3(0, 1, 0), Vec3(4, 3, 0), 1.0f, 2.5f,
                                              0.0f, false);
  });
  s.Frame();  // t = 0.5
  // The line is at y = (1 + 3) / 2 = 2 half way, and the arc adds its full height of 2.5.
  EXPECT_FLOAT_EQ(s.mover->transform().position().y, 2.0f + 2.5f);
  EXPECT_FLOAT_EQ(s.mover->transform().position().x, 2.0f);
}

TEST(TolvaUtilsTasks, BounceHopsUpThenSettlesAfterTheArc) {
  TaskScene s;
  s.StartInNextFrame([&] {
    // A flight of 0.5 s takes two frames, so the starting frame is already half way.
    return TolvaUtils::LerpPositionProjectileWithBounce(s.mover, Vec3(0), Vec3(0, 1, 4), 0.5f, 1.0f,
                                                        0.0f, false);
  });
  s.Frame();  // t = 1: landed
  EXPECT_EQ(s.mover->transform().localPosition(), Vec3(0, 1, 4));
  // The hop is a Tween begun by the end action, which comes one frame after landing. That is why
  // no tween can be expected a frame earlier.
  s.Frame();  // the end action starts the hop
  EXPECT_TRUE(engine::Tween::IsTweening(s.mover));
  std::vector<float> heights;
  for (int i = 0; i < 40; ++i) {
    // Steps of 0.01 s sample the hop finely enough to catch its peak; a 0.25 s frame could jump
    // over it. The 40 steps, 0.4 s in all, run past its end.
    s.Frame(0.01f);
    heights.push_back(s.mover->transform().localPosition().y);
  }
  // From the landing height of 1, the hop peaks 1.2 higher and comes to rest 0.2 lower.
  EXPECT_FLOAT_EQ(*std::max_element(heights.begin(), heights.end()), 2.2f);
  EXPECT_FLOAT_EQ(heights.back(), 0.8f);
  EXPECT_EQ(s.mover->transform().localPosition().z, 4.0f);  // only Y hops
  EXPECT_FALSE(engine::Tween::IsTweening(s.mover));
}

TEST(TolvaUtilsTasks, CountingZeroToSevenOverASecondNeverPassesSeven) {
  TaskScene s;
  std::vector<int> shown;
  s.StartInNextFrame([&] { return TolvaUtils::CountNumericalText(s.text, 1.0f, 0, 7, s.Count()); },
                     1.0f / 60.0f);
  // Reads the text before each step, so the last entry is what was shown just before the callback.
  // The limit of 200 entries, over three seconds, turns a task that never ends into a failure
  // rather than a hang.
  while (s.calls == 0 && shown.size() < 200) {
    shown.push_back(std::stoi(s.text->text()));
    s.Frame(1.0f / 60.0f);
  }
  EXPECT_EQ(s.calls, 1);
  EXPECT_EQ(s.text->text(), "7");
  // Sorted means that the count never steps back; repeated numbers are allowed.
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_GE(shown.front(), 0);
  EXPECT_EQ(shown.back(), 7);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 8), 0);
}

TEST(TolvaUtilsTasks, StoppedByItsOwnerLeavesTheLastValueAndSkipsTheEndAction) {
  TaskScene s;
  s.StartInNextFrame(
      [&] { return TolvaUtils::LerpScale(s.mover, Vec3(1), Vec3(3), 1.0f, s.Count()); });
  s.Frame();
  // Disabling the component that started the task stops it. Frames 0 and 1 have run by now, so the
  // scale is 1 + 2 * 0.5 = 2.
  s.host->SetEnabled(false);
  // Long enough for the two remaining movement frames and the callback, had the task gone on.
  s.world.RunFrames(6, TaskScene::kFrame);
  EXPECT_EQ(s.mover->transform().localScale(), Vec3(2.0f));
  EXPECT_EQ(s.calls, 0);
}

TEST(TolvaUtilsTasks, MissingTargetsGiveTasksThatDoNothing) {
  TaskScene s;
  // StartTask returns 0 when there is nothing to run. The mover exists but has no CanvasGroup,
  // which counts as a missing target just as a null pointer does.
  EXPECT_EQ(s.host->StartTask(TolvaUtils::LerpCanvasGroupAlpha(s.mover, 0.0f, 1.0f, 1.0f)), 0u);
  EXPECT_EQ(s.host->StartTask(TolvaUtils::LerpPosition(nullptr, kFrom, kTo, 1.0f, s.Count())), 0u);
  EXPECT_EQ(s.host->StartTask(TolvaUtils::CountNumericalText(nullptr, 1.0f, 0, 5, s.Count())), 0u);
  s.world.RunFrames(8, TaskScene::kFrame);
  EXPECT_EQ(s.calls, 0);
}

// --- targets destroyed while their task runs ---------------------------------

struct DestroyCase {
  const char* name;
  std::function<Task(TaskScene&)> make;
  // What goes away, and after which frame.
  std::function<void(TaskScene&)> destroy;
  // Counts the frames after frame 0, so 0 destroys the target right after the starting frame.
  int afterFrame;
  // Counted from the destruction, and the task must still be running in each frame before the last
  // of them.
  int framesToEnd = 1;  // a task waiting out its delay takes its next step when the delay is over
};

std::ostream& operator<<(std::ostream& os, const DestroyCase& c) { return os << c.name; }

void DestroyMover(TaskScene& s) { s.world.Destroy(s.mover); }
// Destroying the parent takes the child with it, so a task on the child loses its target without
// being named.
void DestroyParent(TaskScene& s) { s.world.Destroy(s.parent); }

// Covers targets lost in mid-movement, during a delay, and between the final value and the
// callback. TurnOff expects an end in the very next frame although most of its one-second delay is
// still ahead, so it keeps framesToEnd at 1.
std::vector<DestroyCase> DestroyCases() {
  return {
      {"PositionMidWay",
       [](TaskScene& s) { return TolvaUtils::LerpPosition(s.mover, kFrom, kTo, 1.0f, s.Count()); },
       DestroyMover, 1},
      // The final value is in, the callback is due next frame: it must not come.
      {"PositionBeforeItsCallback",
       [](TaskScene& s) { return TolvaUtils::LerpPosition(s.mover, kFrom, kTo, 1.0f, s.Count()); },
       DestroyMover, 3},
      {"ScaleBeforeItsCallback",
       [](TaskScene& s) {
         // Frame 3 applies the final scale and frame 4 would run the callback, so the destruction
         // falls exactly between them.
         return TolvaUtils::LerpScale(s.mover, Vec3(1), Vec3(2), 1.0f, s.Count());
       },
       DestroyMover, 3},
      {"ChildWithItsParent",
       [](TaskScene& s) { return TolvaUtils::LerpPosition(s.child, kFrom, kTo, 1.0f, true); },
       DestroyParent, 1},
      {"ProjectileDuringItsDelay",
       [](TaskScene& s) {
         // The 0.75 s delay covers frames 0 to 2. The task wakes in frame 3, the third after the
         // destruction, and finds its target gone.
         return TolvaUtils::LerpPositionProjectileWithBounce(s.mover, kFrom, kTo, 1.0f, 1.0f, 0.75f,
                                                             false);
       },
       DestroyMover, 0, 3},
      {"AnchoredWidgetObject",
       [](TaskScene& s) {
         return TolvaUtils::LerpRectTransformPos(s.rect, kFrom2, kTo2, 1.0f, s.Count());
       },
       [](TaskScene& s) { s.world.Destroy(&s.rect->gameObject()); }, 1},
      {"FillImageDuringItsDelay",
       [](TaskScene& s) { return TolvaUtils::LerpFillAmount(s.image, 0.0f, 1.0f, 1.0f, 0.5f); },
       [](TaskScene& s) { s.world.Destroy(s.image); }, 0, 2},
      {"CanvasGroupComponentAlone",
       [](TaskScene& s) {
         // Only the component is destroyed here. The object handed to the task lives on, so
         // checking that object alone would not notice the loss.
         return TolvaUtils::LerpCanvasGroupAlpha(&s.group->gameObject(), 0.0f, 1.0f, 1.0f);
       },
       [](TaskScene& s) { s.world.Destroy(s.group); }, 1},
      {"CountingText",
       [](TaskScene& s) { return TolvaUtils::CountNumericalText(s.text, 1.0f, 0, 9, s.Count()); },
       [](TaskScene& s) { s.world.Destroy(&s.text->gameObject()); }, 4},
      {"ScaleHide", [](TaskScene& s) { return TolvaUtils::LerpScaleHide(s.mover, 1.0f, 0.0f); },
       DestroyMover, 2},
      {"TurnOff", [](TaskScene& s) { return TolvaUtils::TurnOffAfterDelay(s.mover, 1.0f); },
       DestroyMover, 1},
  };
}

class DestroyedTarget : public ::testing::TestWithParam<DestroyCase> {};

TEST_P(DestroyedTarget, EndsTheTaskAtItsNextStepWithoutTheEndAction) {
  const DestroyCase& c = GetParam();
  TaskScene s;
  s.StartInNextFrame([&] { return c.make(s); });
  for (int frame = 1; frame <= c.afterFrame; ++frame) s.Frame();
  // Stops here if the task is already over, as the checks below would then prove nothing about the
  // destruction.
  ASSERT_TRUE(s.Running());
  c.destroy(s);
  // Runs all but the last of the expected frames. With framesToEnd at 1 it runs none, and the next
  // check shows that destroying the target does not end the task by itself.
  for (int frame = 1; frame < c.framesToEnd; ++frame) s.Frame();
  EXPECT_TRUE(s.Running());
  s.Frame();
  EXPECT_FALSE(s.Running());
  // Leaves time for a late end action to show up in calls.
  s.world.RunFrames(10, TaskScene::kFrame);
  EXPECT_EQ(s.calls, 0);
}

INSTANTIATE_TEST_SUITE_P(TolvaUtils, DestroyedTarget, ::testing::ValuesIn(DestroyCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
