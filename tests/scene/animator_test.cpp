// The animation controller: parameters the game sets, states that follow them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/Animator.h"
#include "engine/scene/World.h"

using engine::Animator;
using engine::AnimatorController;

namespace {

// The world owns the worker, so the returned pointer is good only while that world lives.
// FromFlags is given three flag names and makes a state for each, and the animator stands in the
// first, idle, as soon as the controller is set.
Animator* Walker(engine::World& w) {
  auto controller =
      std::make_shared<AnimatorController>(AnimatorController::FromFlags({"idle", "walk", "run"}));
  Animator* a = w.CreateObject("Worker")->AddComponent<Animator>();
  a->SetController(controller);
  return a;
}

}  // namespace

// The state follows the flags after the frame in which they were set; with
// two flags set it stays where it is rather than flicker between them.
TEST(Animator, StatesFollowTheFlags) {
  engine::World world;
  Animator* a = Walker(world);
  EXPECT_EQ(a->currentState(), "idle");
  // The rows run in turn on one animator, so each expected state also depends on the row before.
  // Row four sets walk and run while the animator is idle and it goes to walk. Row five repeats
  // those flags and it stays there, and with no flag set in the last row it still stays.
  struct Row {
    bool idle, walk, run;
    const char* state;
  } rows[] = {
      {false, true, false, "walk"}, {false, false, true, "run"}, {true, false, false, "idle"},
      {false, true, true, "walk"},  {false, true, true, "walk"}, {false, false, false, "walk"},
  };
  for (const Row& r : rows) {
    a->SetBool("idle", r.idle);
    a->SetBool("walk", r.walk);
    a->SetBool("run", r.run);
    world.Step(0.02f);
    EXPECT_EQ(a->currentState(), r.state) << r.idle << r.walk << r.run;
    EXPECT_EQ(a->GetBool("walk"), r.walk);
  }
}

TEST(Animator, StateTimeRunsAndRestartsOnChange) {
  engine::World world;
  Animator* a = Walker(world);
  a->SetBool("walk", true);
  world.Step(0.02f);
  int changes = a->changes();
  // Sixty steps of 0.025 add 1.5 s to the 0.02 s of the step above, which makes the 1.52 expected
  // below.
  for (int i = 0; i < 60; ++i) world.Step(0.025f);
  // The frame it was entered in counts too.
  EXPECT_NEAR(a->stateTime(), 1.52f, 1e-4f);
  EXPECT_NEAR(a->normalizedTime(), 0.52f, 1e-4f);  // one-second states loop
  // At speed zero the world's 0.25 s must not reach the state time.
  a->SetSpeed(0.0f);
  world.Step(0.25f);
  EXPECT_NEAR(a->stateTime(), 1.52f, 1e-4f);
  a->SetSpeed(1.0f);
  // Walk is cleared as run is set, since with both flags up the animator would stay in walk.
  a->SetBool("walk", false);
  a->SetBool("run", true);
  world.Step(0.02f);
  // Compared with the earlier count, so changes made before walking began don't matter.
  EXPECT_EQ(a->changes(), changes + 1);
  EXPECT_NEAR(a->stateTime(), 0.02f, 1e-5f);
  // Play switches at once, without a step. An unknown name returns false and leaves the state as
  // it was.
  EXPECT_TRUE(a->Play("idle"));
  EXPECT_FALSE(a->Play("swim"));
  EXPECT_EQ(a->currentState(), "idle");
}

TEST(Animator, UnknownParametersAreIgnoredWithOneLogLine) {
  engine::World world;
  Animator* a = Walker(world);
  engine::ScopedLogCapture log;
  a->SetBool("jump", true);
  a->SetBool("jump", true);
  EXPECT_FALSE(a->GetBool("jump"));
  EXPECT_FALSE(a->HasParameter("jump"));
  EXPECT_TRUE(a->HasParameter("run"));
  EXPECT_TRUE(log.Contains("no parameter named 'jump'"));
  // The first and last finds agree only if the name stands in the log once, so the second SetBool
  // added no line.
  EXPECT_EQ(log.text().find("jump"), log.text().rfind("jump"));
  // An animator without a controller has no parameters and no states: setting a flag and stepping
  // must do no harm, and its state name is empty.
  Animator* bare = world.CreateObject("Bare")->AddComponent<Animator>();
  bare->SetBool("walk", true);
  world.Step(0.02f);
  EXPECT_EQ(bare->currentState(), "");
}

TEST(AnimatorController, TransitionsNeedKnownStatesAndParameters) {
  AnimatorController c;
  c.AddBool("open");
  c.AddState("Shut", 0.5f, false);
  c.AddState("Open");
  EXPECT_TRUE(c.AddTransition(AnimatorController::kAnyState, "Open", {{"open", true}}));
  EXPECT_TRUE(c.AddTransition("Open", "Shut", {{"open", false}}));
  // "Ajar" was never added as a state and "locked" never as a parameter, so both calls are refused
  // and the count stays at two.
  EXPECT_FALSE(c.AddTransition("Ajar", "Open", {}));
  EXPECT_FALSE(c.AddTransition("Shut", "Open", {{"locked", false}}));
  EXPECT_EQ(c.transitions().size(), 2u);
  EXPECT_EQ(c.AddBool("open", true), 0);  // already there
  EXPECT_TRUE(c.SetDefaultState("Open"));
  EXPECT_EQ(c.defaultState(), 1);

  engine::World world;
  Animator* a = world.CreateObject("Door")->AddComponent<Animator>();
  a->SetController(std::make_shared<AnimatorController>(c));
  EXPECT_EQ(a->currentState(), "Open");
  // The flag "open" is still false, as the repeated AddBool with true didn't change it, so the
  // first step takes the door from Open to Shut.
  world.Step(0.02f);
  EXPECT_EQ(a->currentState(), "Shut");
  world.Step(0.3f);
  // Shut lasts 0.5 s and has now run about 0.62 s, past its end.
  world.Step(0.3f);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 1.0f);  // a state that does not loop holds its end
}
