/*
 * Pins down when the world calls a component's methods and when objects come and go. Recorder
 * components write each call as "id:Call" to a log shared by the test, and the tests compare that
 * log after creating, stepping, switching off or destroying objects. Physics steps are 0.02 s long
 * and the remainder carries over between frames, so the step lengths chosen decide whether
 * FixedUpdate appears. The log is declared before the world because the world's teardown still
 * writes to it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/World.h"
#include "support/Recorder.h"

using engine::GameObject;
using engine::World;
using test::Recorder;
using Log = std::vector<std::string>;

namespace {

// Picks out one recorder's calls and strips its id, so "a:Awake" becomes "Awake" for id "a".
// Searching backwards from position 0 can match only at the start of the line, and the colon keeps
// "a" from matching a longer id.
Log Only(const Log& log, const std::string& id) {
  Log out;
  for (auto& line : log)
    if (line.rfind(id + ":", 0) == 0) out.push_back(line.substr(id.size() + 1));
  return out;
}

}  // namespace

TEST(Lifecycle, FirstFrameOrderWithFixedSteps) {
  Log log;  // outlives the world, which logs its teardown
  World world;
  world.CreateObject("a")->AddComponent<Recorder>(log, "a");
  EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));
  log.clear();
  world.Step(0.02f);  // exactly one physics step
  EXPECT_EQ(log, (Log{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
  log.clear();
  world.Step(0.01f);  // not enough for a physics step
  EXPECT_EQ(log, (Log{"a:Update", "a:LateUpdate"}));
  log.clear();
  world.Step(0.05f);  // 0.01 carried over + 0.05 = three steps
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:FixedUpdate"), 3);
}

TEST(Lifecycle, FixedStepsFollowScaledTimeExactly) {
  Log log;  // outlives the world, which logs its teardown
  World world;
  world.CreateObject("a")->AddComponent<Recorder>(log, "a");
  // Five seconds at 0.02 s a step make 250 steps. A frame of 1/60 s is no multiple of that, so
  // rounding in the carried remainder must neither lose nor add a step.
  for (int i = 0; i < 300; ++i) world.Step(1.0f / 60.0f);  // 5 s
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:FixedUpdate"), 250);
  log.clear();
  // With time stopped no physics step falls due, but each frame still gets its Update.
  world.time().SetTimeScale(0.0f);
  world.RunFrames(10);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:FixedUpdate"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:Update"), 10);
}

TEST(Lifecycle, BatchAwakesEverythingBeforeEnablingAnything) {
  Log log;  // outlives the world, which logs its teardown
  World world;
  // While the batch is open nothing wakes, so components can be added across several objects
  // before the first Awake. Outside a batch AddComponent wakes the component at once.
  world.BeginBatch();
  GameObject* a = world.CreateObject("a");
  a->AddComponent<Recorder>(log, "a");
  world.CreateObject("b", &a->transform())->AddComponent<Recorder>(log, "b");
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(world.Find("a"), nullptr);  // not yet part of the scene
  world.EndBatch();
  EXPECT_EQ(log, (Log{"a:Awake", "b:Awake", "a:OnEnable", "b:OnEnable"}));
  EXPECT_EQ(world.Find("b")->name(), "b");
}

TEST(Lifecycle, AnObjectStartedInsideABatchIsUpBeforeTheBatchWakes) {
  Log log;  // outlives the world, which logs its teardown
  World world;
  world.BeginBatch();
  world.CreateObject("a")->AddComponent<Recorder>(log, "a");
  GameObject* service = world.CreateObject("service");
  service->AddComponent<Recorder>(log, "s");
  // Brings this one object up at once, Start included, while "a" goes on waiting for the end of
  // the batch.
  world.StartNow(*service);
  EXPECT_EQ(log, (Log{"s:Awake", "s:OnEnable", "s:Start"}));
  EXPECT_EQ(world.Find("service"), service) << "part of the scene already";
  world.EndBatch();
  // Shorter than a physics step, so no FixedUpdate shows up in the lists below.
  world.Step(0.005f);
  EXPECT_EQ(Only(log, "s"), (Log{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}))
      << "woken and started once";
  EXPECT_EQ(Only(log, "a"), (Log{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectIsAwokenOnlyWhenActivated) {
  Log log;  // outlives the world, which logs its teardown
  World world;
  GameObject* parent = world.CreateObject("parent");
  // Switched off before the child gets its component, so the child is inactive through its parent
  // and its Awake is held back.
  parent->SetActive(false);
  GameObject* child = world.CreateObject("child", &parent->transform());
  child->AddComponent<Recorder>(log, "c");
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  world.Step(0.005f);
  EXPECT_TRUE(log.empty());
  parent->SetActive(true);
  EXPECT_EQ(log, (Log{"c:Awake", "c:OnEnable"}));
  log.clear();
  // Switched off and on again between frames: OnDisable and OnEnable run at once, Awake isn't
  // repeated, and Start, not yet called, waits for the next step.
  parent->SetActive(false);
  parent->SetActive(true);
  world.Step(0.005f);  // still short of a physics step
  EXPECT_EQ(log, (Log{"c:OnDisable", "c:OnEnable", "c:Start", "c:Update", "c:LateUpdate"}));
}

TEST(Lifecycle, DisabledComponentIsAwokenButNotStarted) {
  Log log;  // outlives the world, which logs its teardown
  World world;
  world.BeginBatch();
  auto* rec = world.CreateObject("a")->AddComponent<Recorder>(log, "a");
  // This has to happen inside the batch, since otherwise AddComponent would already have called
  // OnEnable.
  rec->SetEnabled(false);
  world.EndBatch();
  world.Step(0.01f);
  EXPECT_EQ(log, (Log{"a:Awake"}));
  rec->SetEnabled(true);
  // The two steps add up to 0.015 s, still short of a physics step.
  world.Step(0.005f);
  EXPECT_EQ(Only(log, "a"), (Log{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  Log log;  // outlives the world, which logs its teardown
  World world;
  GameObject* parent = world.CreateObject("parent");
  parent->AddComponent<Recorder>(log, "p");
  GameObject* child = world.CreateObject("child", &parent->transform());
  child->AddComponent<Recorder>(log, "c");
  // Handles rather than pointers, as they can still be asked after the objects are freed.
  engine::Handle<GameObject> hp(parent), hc(child);
  world.Step(0.016f);
  log.clear();

  world.Destroy(parent);
  EXPECT_TRUE(hp) << "still alive until the end of the frame";
  EXPECT_EQ(world.Find("child"), nullptr) << "finds skip destroyed objects";
  EXPECT_TRUE(log.empty());
  world.Step(0.016f);
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hc);
  EXPECT_EQ(world.objectCount(), 0u);
  // Marked objects still got this frame's updates, then the teardown calls.
  for (auto& id : {"p", "c"}) {
    // Only the last two calls of each object are checked; the order between parent and child is
    // left open.
    Log calls = Only(log, id);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "OnDisable");
    EXPECT_EQ(calls.back(), "OnDestroy");
  }
}

TEST(Lifecycle, HandleReadsNoneAfterDestroyEvenWhenTheSlotIsReused) {
  World world;
  GameObject* a = world.CreateObject("a");
  engine::Handle<GameObject> ha(a);
  world.Destroy(a);
  world.Step(0.016f);
  GameObject* b = world.CreateObject("b");  // likely reuses a's slot
  // The old handle must not take the new object for its own, even if both have the same slot.
  EXPECT_FALSE(ha);
  EXPECT_EQ(ha.get(), nullptr);
  EXPECT_EQ(engine::Handle<GameObject>(b)->name(), "b");
}

TEST(Lifecycle, DelayedDestroyWaitsForGameTime) {
  World world;
  engine::Handle<GameObject> h(world.CreateObject("coin"));
  world.Destroy(h.get(), 1.0f);
  // 59 frames come to 0.983 s, just short of the delay. The two after them bring it to 1.017 s,
  // past it, with room for rounding on both sides.
  world.RunFrames(59, 1.0f / 60.0f);
  EXPECT_TRUE(h);
  world.RunFrames(2, 1.0f / 60.0f);
  EXPECT_FALSE(h);
}

// Marks its own object and then goes on using it. That works because the object lives to the end
// of the frame, so Update can finish and still reach the world.
class SelfDestroyer : public engine::Component {
 public:
  void Update() override {
    world().Destroy(&gameObject());
    world().CreateObject("replacement");
  }
};

TEST(Lifecycle, ComponentsMayDestroyAndCreateDuringUpdate) {
  World world;
  world.CreateObject("a")->AddComponent<SelfDestroyer>();
  world.Step(0.016f);
  EXPECT_EQ(world.Find("a"), nullptr);
  EXPECT_NE(world.Find("replacement"), nullptr);
}

TEST(Lifecycle, FindsByNameTagAndType) {
  Log log;  // outlives the world, which logs its teardown
  World world;
  GameObject* a = world.CreateObject("a");
  a->SetTag("Player");
  a->AddComponent<Recorder>(log, "a");
  GameObject* hidden = world.CreateObject("hidden");
  hidden->AddComponent<Recorder>(log, "h");
  // It was active when its component was added, so it has woken; it is being inactive that hides
  // it from the finds. Passing true to FindObjectsOfType includes it again.
  hidden->SetActive(false);
  EXPECT_EQ(world.FindWithTag("Player"), a);
  EXPECT_EQ(world.Find("hidden"), nullptr);
  EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<Recorder>(true).size(), 2u);
  world.Destroy(a);
  // "a" is marked for destruction and "hidden" is inactive, so no recorder is left to find, even
  // though no step has run.
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
}

TEST(Lifecycle, ApplicationEventsReachActiveComponents) {
  Log log;  // outlives the world, which logs its teardown
  World world;
  world.CreateObject("a")->AddComponent<Recorder>(log, "a");
  GameObject* off = world.CreateObject("off");
  off->AddComponent<Recorder>(log, "off");
  off->SetActive(false);
  // Drops the calls made while setting up, so that the log holds just the application events.
  log.clear();
  world.SendApplicationPause(true);
  world.SendApplicationPause(false);
  world.SendApplicationQuit();
  EXPECT_EQ(log, (Log{"a:Pause", "a:Resume", "a:Quit"}));
}

TEST(Lifecycle, WorldTeardownDisablesAndDestroysEverything) {
  Log log;
  {
    World world;
    world.CreateObject("a")->AddComponent<Recorder>(log, "a");
    log.clear();
  }
  EXPECT_EQ(log, (Log{"a:OnDisable", "a:OnDestroy"}));
}
