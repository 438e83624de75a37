/*
 * Checks how scenes and object templates are loaded. Scenes are registered as lists of build
 * functions, run by a direct load or spread over frames by a background one, and the tests look at
 * what is in the world afterwards. Templates come from the test data folder through the global
 * resource root, with TestProbe registered as a component type they may name. Bad input must be
 * reported and leave no objects behind.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#include "support/Recorder.h"

using engine::GameObject;
using engine::World;
using Log = std::vector<std::string>;

namespace {

// The first copy to wake becomes the instance and outlives scene changes; a later one finds the
// place taken and destroys itself.
class Manager : public engine::Component {
 public:
  // Shared by all worlds in the process, so OnDestroy has to release it or it would point to a
  // freed object once the world has gone.
  static inline Manager* Instance = nullptr;
  explicit Manager(int id) : id(id) {}
  void Awake() override { ClaimPersistentInstance(Instance, this); }
  void OnDestroy() override { ReleaseInstance(Instance, this); }
  int id;
};

// Records what the template gave it, including a reference resolved by path.
class TestProbe : public engine::Component {
 public:
  // Noted at Awake because a look at the target after loading couldn't tell whether it had been
  // set in time.
  void Awake() override { awokeWithTarget = target != nullptr; }
  std::string label;
  GameObject* target = nullptr;
  bool awokeWithTarget = false;
};

// Teaches the registry to build a TestProbe from its JSON fields. The label is read at once, but
// the target is a path into the tree being built, so it is looked up later.
void RegisterProbe() {
  engine::ComponentRegistry::Register(
      "TestProbe", [](GameObject& go, const engine::JsonField& f, engine::TemplateContext& ctx) {
        auto* probe = go.AddComponent<TestProbe>();
        probe->label = f["label"].AsString();
        if (f.Has("target")) {
          std::string path = f["target"].AsString();
          // Put off because the object named may not have been created yet. The field is copied
          // into the handler but the context is held by reference, so the context must still exist
          // when the handler runs.
          ctx.Later([probe, path, &ctx, f] {
            probe->target = ctx.FindByPath(path);
            if (!probe->target) f["target"].Fail("no object at '" + path + "'");
          });
        }
      });
}

// The resource root is global, so it is put back when the test ends, also if an ASSERT leaves the
// test early.
struct ResourceRoot {
  ResourceRoot() {
    previous = engine::Resources::Root();
    engine::Resources::SetRoot(HARVESTER_TEST_DATA_DIR);
    RegisterProbe();
  }
  ~ResourceRoot() { engine::Resources::SetRoot(previous); }
  std::string previous;
};

}  // namespace

TEST(Scenes, SynchronousLoadReplacesTheSceneButKeepsPersistentObjects) {
  Log log;
  World world;
  world.scenes().Register(0, "Splash", {[&](World& w) {
                            w.CreateObject("splash")->AddComponent<test::Recorder>(log, "splash");
                            w.CreateObject("manager")->AddComponent<Manager>(1);
                          }});
  world.scenes().Register(1, "Game", {[&](World& w) {
                            w.CreateObject("game")->AddComponent<test::Recorder>(log, "game");
                            w.CreateObject("manager copy")->AddComponent<Manager>(2);
                          }});
  world.scenes().LoadScene(0);
  world.Step(0.016f);
  ASSERT_NE(Manager::Instance, nullptr);
  EXPECT_EQ(world.scenes().activeSceneName(), "Splash");
  // This scene brings a second manager while the first one is still alive.
  world.scenes().LoadScene(1);
  world.Step(0.016f);
  // A second step gives the copy's own destruction, which waits for the end of a frame, time to be
  // done.
  world.Step(0.016f);
  EXPECT_EQ(world.scenes().activeSceneIndex(), 1);
  EXPECT_EQ(world.Find("splash"), nullptr);
  EXPECT_NE(world.Find("game"), nullptr);
  EXPECT_EQ(world.Find("manager copy"), nullptr) << "the second copy destroys itself";
  EXPECT_EQ(Manager::Instance->id, 1);
  EXPECT_NE(world.Find("manager"), nullptr);
}

TEST(Scenes, BackgroundLoadReportsProgressAndHoldsActivation) {
  Log log;
  World world;
  world.scenes().Register(
      1, "Game",
      {
          [&](World& w) { w.CreateObject("a")->AddComponent<test::Recorder>(log, "a"); },
          [&](World& w) { w.CreateObject("b"); },
          [&](World& w) { w.CreateObject("c"); },
      });
  auto op = world.scenes().LoadSceneAsync(1);
  // Set before the first step; otherwise the scene would come alive as soon as its build functions
  // were through.
  op->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 5; ++i) {
    world.Step(0.016f);
    progress.push_back(op->progress);
  }
  // Three build functions share 0.9 of the progress, one run per frame: 0.3 after the first frame
  // and 0.9 after the third. It waits there, and the last tenth comes with activation.
  EXPECT_NEAR(progress[0], 0.3f, 1e-5f);
  EXPECT_NEAR(progress[2], 0.9f, 1e-5f);
  EXPECT_NEAR(progress[4], 0.9f, 1e-5f);
  EXPECT_FALSE(op->isDone);
  EXPECT_TRUE(log.empty()) << "nothing wakes before activation";
  EXPECT_EQ(world.Find("a"), nullptr);
  op->allowSceneActivation = true;
  world.Step(0.016f);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));
  EXPECT_NE(world.Find("c"), nullptr);
}

TEST(Scenes, UnknownSceneIsReportedAndDoesNotHang) {
  World world;
  engine::ScopedLogCapture capture;
  // Finished from the start, so a caller waiting for isDone doesn't wait forever.
  auto op = world.scenes().LoadSceneAsync(9);
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(capture.Contains("no scene with build index 9"));
}

TEST(Templates, InstantiateBuildsTheTreeWithComponentsAndReferences) {
  ResourceRoot root;
  World world;
  GameObject* parent = world.CreateObject("parent");
  GameObject* a =
      engine::ObjectTemplate::Instantiate(world, "templates/Crate", &parent->transform());
  // A second copy of the same template, to show further down that its target is its own Handle and
  // not the one in the first copy.
  GameObject* b = engine::ObjectTemplate::Instantiate(world, "templates/Crate");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->tag(), "Pickable");
  EXPECT_EQ(a->layer(), 3);
  EXPECT_EQ(a->transform().parent(), &parent->transform());
  EXPECT_NEAR(a->transform().localEulerAngles().y, 90.0f, 1e-3f);
  auto* probe = a->GetComponent<TestProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->label, "crate");
  EXPECT_TRUE(probe->awokeWithTarget) << "references resolve before Awake";
  // The path goes down by name, from Lid to its child Handle, and finds the handle although it is
  // inactive.
  EXPECT_EQ(probe->target, &a->transform().Find("Lid/Handle")->gameObject());
  EXPECT_NE(b->GetComponent<TestProbe>()->target, probe->target)
      << "each copy refers to its own parts";
  EXPECT_FALSE(a->transform().Find("Lid/Handle")->gameObject().activeSelf());
}

TEST(Templates, BadResourcesNameTheFileAndFieldAndLeaveNothingBehind) {
  ResourceRoot root;
  struct Case {
    const char* path;
    const char* message;
  };
  // Messages give the file and the way to the field, so "children[1].scale[1]" is the second
  // number of the second child's scale. Paths that climb out of the root or start at "/" are
  // refused.
  for (const Case& c : {
           Case{"templates/BadField", "BadField.json: children[1].scale[1]: expected a number"},
           Case{"templates/UnknownType",
                "UnknownType.json: components[0].type: unknown component type 'NoSuchThing'"},
           Case{"templates/Truncated", "Truncated.json: not valid JSON"},
           Case{"templates/Missing", "Missing.json: missing"},
           Case{"../templates/Crate", "refused resource path"},
           Case{"/etc/passwd", "refused resource path"},
       }) {
    // A new world for each case, so the count of zero at the end speaks for that case alone.
    World world;
    try {
      engine::ObjectTemplate::Instantiate(world, c.path);
      ADD_FAILURE() << c.path << " loaded";
    } catch (const engine::ResourceError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(world.objectCount(), 0u) << c.path;
  }
}

TEST(Templates, SafePaths) {
  for (const char* ok : {"GameLevel/Level_3", "a-b.c/d_e"})
    EXPECT_TRUE(engine::Resources::IsSafePath(ok)) << ok;
  // Refused are empty paths and empty parts, "." and ".." as parts, a leading slash, and the
  // space, backslash and percent sign. A dot inside a name is fine, as "a-b.c" shows above.
  for (const char* bad : {"", "/abs", "a/../b", "a//b", "a/", "./a", "a b", "a\\b", "a%2e"})
    EXPECT_FALSE(engine::Resources::IsSafePath(bad)) << bad;
}
