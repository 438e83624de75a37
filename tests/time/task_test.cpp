/*
 * Runs coroutine tasks on a component in a headless World and checks when each segment resumes.
 * The tasks append a line to a shared log at each step, and the tests advance the world by a set
 * number of frames and compare the log. Covered are scaled, real-time and per-frame waits,
 * awaiting a child task, and the ways a task ends early: stopping, disabling or destroying its
 * owner. The last test does the same for delayed and repeating calls, with counters in place of
 * the log.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/time/Task.h"
#include "engine/time/TaskScheduler.h"

using engine::Component;
using engine::Task;
using engine::World;
using Log = std::vector<std::string>;

namespace {

class Host : public Component {};

// The coroutine holds a reference to the log across its waits, so the log must outlive the
// suspended task.
Task Waits(Log& log, double scaled, double real) {
  log.push_back("begin");
  co_await engine::WaitForSeconds(scaled);
  log.push_back("scaled");
  co_await engine::WaitForSecondsRealtime(real);
  log.push_back("real");
}

// Member order matters: the world is destroyed before the log that its tasks refer to, and the
// host is created from a world that already exists.
struct Fixture {
  Log log;
  World world;
  Host* host = world.CreateObject("host")->AddComponent<Host>();
};

}  // namespace

TEST(Tasks, FirstSegmentRunsAtOnceThenWaitsOnScaledAndRealTime) {
  Fixture f;
  f.world.time().SetTimeScale(0.5f);
  f.host->StartTask(Waits(f.log, 1.0, 1.0));
  EXPECT_EQ(f.log, (Log{"begin"}));
  f.world.RunFrames(19, 0.1f);  // 1.9 s real = 0.95 s scaled
  EXPECT_EQ(f.log.size(), 1u);
  f.world.RunFrames(1, 0.1f);  // 1.0 s scaled
  EXPECT_EQ(f.log.back(), "scaled");
  f.world.time().SetTimeScale(0.0f);  // real time goes on while the game is paused
  f.world.RunFrames(9, 0.1f);
  EXPECT_EQ(f.log.size(), 2u);
  // Ten frames would reach the 1.0 s wait exactly. The eleventh leaves room for rounding.
  f.world.RunFrames(2, 0.1f);
  EXPECT_EQ(f.log.back(), "real");
}

Task FrameSteps(Log& log, World& world) {
  log.push_back("f" + std::to_string(world.time().frameCount()));
  co_await engine::NextFrame();
  log.push_back("next f" + std::to_string(world.time().frameCount()));
  co_await engine::EndOfFrame();
  log.push_back("end f" + std::to_string(world.time().frameCount()));
  co_await engine::WaitUntil([&world] { return world.time().frameCount() >= 5; });
  log.push_back("until f" + std::to_string(world.time().frameCount()));
}

// The frame count is still 0 when the task starts. EndOfFrame resumes later in the same frame 1,
// and eight frames cover counts 0 to 7, enough to reach 5.
TEST(Tasks, FrameWaitsResumeInTheRightFrame) {
  Fixture f;
  f.host->StartTask(FrameSteps(f.log, f.world));
  f.world.RunFrames(8);
  EXPECT_EQ(f.log, (Log{"f0", "next f1", "end f1", "until f5"}));
}

Task Child(Log& log) {
  log.push_back("child begin");
  co_await engine::WaitForSeconds(0.5);
  log.push_back("child end");
}

Task Parent(Log& log) {
  log.push_back("parent begin");
  // The child's first segment runs inside this await, before any frame passes. The parent goes on
  // once the child has ended.
  co_await Child(log);
  log.push_back("parent end");
}

TEST(Tasks, AwaitingATaskRunsItToTheEnd) {
  Fixture f;
  f.host->StartTask(Parent(f.log));
  EXPECT_EQ(f.log, (Log{"parent begin", "child begin"}));
  f.world.RunFrames(40, 0.02f);
  EXPECT_EQ(f.log, (Log{"parent begin", "child begin", "child end", "parent end"}));
}

TEST(Tasks, StopAllAndDisablingEndTasks) {
  Fixture f;
  uint64_t a = f.host->StartTask(Waits(f.log, 1.0, 1.0));
  auto& tasks = f.world.system<engine::TaskScheduler>();
  EXPECT_TRUE(tasks.IsRunning(a));
  f.host->StopAllTasks();
  EXPECT_FALSE(tasks.IsRunning(a));
  // Starting again after StopAllTasks shows that stopping is not permanent for the component.
  f.host->StartTask(Parent(f.log));
  f.host->SetEnabled(false);
  EXPECT_EQ(tasks.runningCount(), 0u) << "parent and child end with the component";
  f.world.RunFrames(100, 0.02f);
  EXPECT_EQ(f.log, (Log{"begin", "parent begin", "child begin"}));
  // A disabled component cannot start a task.
  EXPECT_EQ(f.host->StartTask(Waits(f.log, 1.0, 1.0)), 0u);
}

Task StopsItself(Log& log, Host* host) {
  log.push_back("a");
  // The task is stopping itself while it runs, so its coroutine must stay alive until it next
  // suspends.
  host->StopAllTasks();  // the current segment still ends normally
  log.push_back("b");
  co_await engine::NextFrame();
  log.push_back("never");
}

TEST(Tasks, ATaskThatStopsItsOwnerFinishesItsSegmentOnly) {
  Fixture f;
  f.host->StartTask(StopsItself(f.log, f.host));
  f.world.RunFrames(3);
  EXPECT_EQ(f.log, (Log{"a", "b"}));
}

TEST(Tasks, DestroyedOwnerEndsItsTasks) {
  Fixture f;
  f.host->StartTask(Waits(f.log, 0.1, 0.1));
  f.world.Destroy(&f.host->gameObject());
  // This is 0.6 s, well past the 0.1 s wait, so a surviving task would have logged "scaled".
  f.world.RunFrames(30, 0.02f);
  EXPECT_EQ(f.log, (Log{"begin"}));
}

TEST(Tasks, DelayedAndRepeatingCalls) {
  Fixture f;
  int once = 0, repeat = 0;
  f.host->Invoke(
      "Once", [&] { ++once; }, 0.5f);
  f.host->InvokeRepeating(
      "Tick", [&] { ++repeat; }, 0.1f, 0.25f);
  EXPECT_TRUE(f.host->IsInvoking("Once"));
  f.world.RunFrames(50, 0.02f);  // 1 s: ticks at 0.1, 0.35, 0.6, 0.85
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeat, 4);
  f.host->CancelInvoke("Tick");
  // A live repeat would tick again at 1.1, 1.35, 1.6 and 1.85 s.
  f.world.RunFrames(50, 0.02f);
  EXPECT_EQ(repeat, 4);
  EXPECT_FALSE(f.host->IsInvoking("Once"));
}
