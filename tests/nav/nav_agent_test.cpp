// NavMeshAgent walking small scenes stepped at the physics step.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NavScene.h"
#include "engine/core/Random.h"

using engine::NavMesh;
using engine::NavMeshAgent;
using engine::World;
using namespace nav_test;

namespace {

// A 20 x 20 room with a wall across its middle from z = -5 to z = 5, and an
// island east of it beyond a 1 m gap, joined by a link 2.2 m long at z = 0.
struct Scene {
  World world;
  engine::NavMeshLink* link = nullptr;
  explicit Scene(bool island = false) {
    engine::GameObject* floor = Ground(world, "Floor", {0, 0}, {20, 20});
    Wall(world, {0, 0}, {1, 10});
    Surface(world, {floor});
    if (!island) return;
    Surface(world, {Ground(world, "Island", {16, 0}, {10, 10})});
    link = Link(world, {9.4f, 0, 0}, {11.6f, 0, 0});
  }
};

float Speed(const NavMeshAgent& a) { return glm::length(a.velocity()); }
float Yaw(const NavMeshAgent& a) { return a.transform().eulerAngles().y; }

}  // namespace

TEST(NavAgent, StopsAtItsStoppingDistanceStandingStill) {
  for (float stopping : {0.0f, 1.0f, 2.5f}) {
    Scene scene;
    NavMeshAgent* a = Agent(scene.world, {-8, 0, -8});
    a->SetStoppingDistance(stopping);
    const Vec3 goal(8, 0, -8);
    ASSERT_TRUE(a->SetDestination(goal));
    RunUntilStill(scene.world, *a);
    float left = Flat(a->transform().position(), goal);
    EXPECT_LE(left, stopping + 1e-3f) << stopping;
    EXPECT_GE(left, stopping - 0.2f) << stopping;
    EXPECT_EQ(a->velocity(), Vec3(0.0f)) << stopping;
    EXPECT_TRUE(a->hasPath());
    Vec3 at = a->transform().position();
    RunFor(scene.world, 1.0f);
    EXPECT_EQ(a->transform().position(), at);
  }
}

TEST(NavAgent, IsStoppedBrakesAndKeepsThePath) {
  Scene scene;
  NavMeshAgent* a = Agent(scene.world, {-8, 0, -8});
  a->SetDestination({8, 0, -8});
  RunFor(scene.world, 1.0f);
  a->SetStopped(true);
  RunFor(scene.world, 1.0f);
  EXPECT_EQ(a->velocity(), Vec3(0.0f));
  EXPECT_TRUE(a->hasPath());
  a->SetStopped(false);
  RunUntilStill(scene.world, *a);
  EXPECT_LT(Flat(a->transform().position(), {8, 0, -8}), 1e-3f);
}

TEST(NavAgent, RemainingDistanceFollowsThePathDown) {
  Scene scene;
  NavMeshAgent* a = Agent(scene.world, {-5, 0, 1});
  ASSERT_TRUE(a->SetDestination({5, 0, 1}));
  EXPECT_TRUE(a->pathPending());
  EXPECT_FALSE(a->hasPath());
  EXPECT_EQ(a->remainingDistance(), std::numeric_limits<float>::infinity());
  scene.world.Step(kStep);  // planned, and the first step walked
  ASSERT_FALSE(a->pathPending());
  ASSERT_TRUE(a->hasPath());
  EXPECT_EQ(a->pathStatus(), engine::NavMeshPathStatus::PathComplete);
  EXPECT_NEAR(a->remainingDistance(), a->path().Length(), 0.01f);
  EXPECT_GT(a->remainingDistance(), 13.0f);  // around the wall, not through it
  float last = a->remainingDistance();
  for (int i = 0; i < 600 && last > 0.0f; ++i) {
    scene.world.Step(kStep);
    EXPECT_LE(a->remainingDistance(), last + 1e-3f) << i;
    last = a->remainingDistance();
  }
  EXPECT_EQ(last, 0.0f);
}

// A destination is planned in the next physics step; re-issuing the same
// one (as a motion step does every tenth of a second) keeps the path.
TEST(NavAgent, ReissuedDestinationsKeepTheirPath) {
  Scene scene;
  NavMeshAgent* a = Agent(scene.world, {-8, 0, -8});
  a->SetDestination({8, 0, -8});
  scene.world.Step(kStep);
  Vec3 planned = a->path().waypoints.front().world;
  EXPECT_EQ(a->plans(), 1);
  for (int i = 0; i < 10; ++i) {
    RunFor(scene.world, 0.1f);
    EXPECT_TRUE(a->SetDestination({8.005f, 0, -8}));
    EXPECT_FALSE(a->pathPending());
  }
  scene.world.Step(kStep);
  EXPECT_EQ(a->path().waypoints.front().world, planned);
  EXPECT_EQ(a->plans(), 1);
  a->SetDestination({8, 0, 8});
  EXPECT_TRUE(a->pathPending());
  scene.world.Step(kStep);
  EXPECT_NE(a->path().waypoints.front().world, planned);
  EXPECT_EQ(a->plans(), 2);
  EXPECT_EQ(a->destination(), Vec3(8, 0, 8));
}

TEST(NavAgent, AcceleratesAndTurnsAtItsLimits) {
  Scene scene;
  NavMeshAgent* a = Agent(scene.world, {-6, 0, 6});  // facing +z
  a->SetSpeed(4.0f);
  a->SetAcceleration(2.0f);
  a->SetAngularSpeed(90.0f);
  a->SetDestination({-6, 0, -8});  // behind it
  float speed = 0.0f, yaw = Yaw(*a);
  for (int i = 1; i <= 150; ++i) {
    scene.world.Step(kStep);
    EXPECT_LE(Speed(*a) - speed, 2.0f * kStep + 1e-4f) << i;
    EXPECT_LE(std::fabs(engine::DeltaAngle(yaw, Yaw(*a))), 90.0f * kStep + 1e-2f) << i;
    speed = Speed(*a);
    yaw = Yaw(*a);
    if (i == 50) {
      EXPECT_NEAR(speed, 2.0f, 0.05f);
      EXPECT_NEAR(std::fabs(engine::DeltaAngle(0.0f, yaw)), 90.0f, 1.0f);
    }
  }
  EXPECT_NEAR(speed, 4.0f, 1e-3f);
  EXPECT_NEAR(std::fabs(engine::DeltaAngle(0.0f, yaw)), 180.0f, 0.5f);
  EXPECT_NEAR(a->velocity().x, 0.0f, 1e-3f);
  EXPECT_LT(a->velocity().z, 0.0f);
}

// While it crosses the link the agent says so and goes at whatever speed it
// is given meanwhile (a worker slows to 1.5 there).
TEST(NavAgent, CrossesLinksAtTheSpeedItIsGiven) {
  Scene scene(true);
  NavMeshAgent* a = Agent(scene.world, {5, 0, -8});
  a->SetSpeed(3.0f);
  a->SetDestination({16, 0, 3});
  int onLink = 0;
  bool crossed = false;
  for (int i = 0; i < 1000 && !crossed; ++i) {
    scene.world.Step(kStep);
    if (a->isOnOffMeshLink()) {
      ++onLink;
      a->SetSpeed(1.5f);
      EXPECT_TRUE(a->isOnNavMesh());
      EXPECT_GE(a->transform().position().x, 9.39f);
      EXPECT_LE(a->transform().position().x, 11.61f);
    } else {
      crossed = onLink > 0;
      a->SetSpeed(3.0f);
    }
  }
  ASSERT_TRUE(crossed);
  EXPECT_NEAR(onLink * kStep, 2.2f / 1.5f, 0.1f);
  RunUntilStill(scene.world, *a);
  EXPECT_LT(Flat(a->transform().position(), {16, 0, 3}), 1e-3f);
}

TEST(NavAgent, WarpPutsItOnTheAreaAndDropsThePath) {
  Scene scene;
  NavMeshAgent* a = Agent(scene.world, {-8, 0, -8});
  a->SetDestination({8, 0, -8});
  RunFor(scene.world, 0.5f);
  ASSERT_TRUE(a->Warp({3, 0, 7}));
  EXPECT_EQ(a->transform().position(), Vec3(3, 0, 7));
  EXPECT_FALSE(a->hasPath());
  EXPECT_EQ(a->velocity(), Vec3(0.0f));
  ASSERT_TRUE(a->Warp({0.3f, 0, 0}));  // inside the wall: beside it
  EXPECT_NEAR(std::fabs(a->transform().position().x), 1.0f, 0.26f);
  EXPECT_FALSE(a->Warp({50, 0, 50}));
  EXPECT_NEAR(std::fabs(a->transform().position().x), 1.0f, 0.26f);
  RunFor(scene.world, 1.0f);
  EXPECT_NEAR(std::fabs(a->transform().position().x), 1.0f, 0.26f);  // no path, no walk
}

// Disabled, the agent stands where it is put; enabled again, it is put on
// the area nearest that place (how workers are reset to their places).
TEST(NavAgent, DisabledAgentsStayAndSnapBackWhenEnabled) {
  Scene scene;
  NavMeshAgent* a = Agent(scene.world, {-8, 0, -8});
  a->SetDestination({8, 0, -8});
  RunFor(scene.world, 0.5f);
  a->SetEnabled(false);
  EXPECT_FALSE(a->SetDestination({8, 0, 8}));
  a->transform().SetPosition({0.2f, 0, 3});  // inside the wall
  RunFor(scene.world, 1.0f);
  EXPECT_EQ(a->transform().position(), Vec3(0.2f, 0, 3));
  a->SetEnabled(true);
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_FALSE(a->hasPath());
  Vec3 at = a->transform().position();
  EXPECT_TRUE(OnArea(scene.world, at));
  EXPECT_NEAR(at.x, 1.0f, 0.26f);
  EXPECT_NEAR(at.z, 3.0f, 1e-3f);
  ASSERT_TRUE(a->SetDestination({8, 0, 8}));
  RunUntilStill(scene.world, *a);
  EXPECT_LT(Flat(a->transform().position(), {8, 0, 8}), 1e-3f);
}

// An agent enabled before there is any ground waits, and is put on the area
// once a surface is built near it; its destination waits with it.
TEST(NavAgent, WaitsForGroundToBeBuilt) {
  World world;
  NavMeshAgent* a = Agent(world, {1, 0, 1});
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_TRUE(a->SetDestination({4, 0, 4}));
  RunFor(world, 0.2f);
  EXPECT_TRUE(a->pathPending());
  Surface(world, {Ground(world, "Floor", {0, 0}, {10, 10})});
  RunUntilStill(world, *a);
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_LT(Flat(a->transform().position(), {4, 0, 4}), 1e-3f);
}

// Moved by someone else (a script placing it), the agent walks on from there.
TEST(NavAgent, TakesItsTransformWhenMovedFromOutside) {
  Scene scene;
  NavMeshAgent* a = Agent(scene.world, {-8, 0, -8});
  a->SetDestination({-8, 0, 8});
  RunFor(scene.world, 0.5f);
  a->transform().SetPosition({6, 0, -6});
  RunUntilStill(scene.world, *a);
  EXPECT_LT(Flat(a->transform().position(), {-8, 0, 8}), 1e-3f);
  EXPECT_GT(a->path().waypoints.front().world.x, 5.0f);  // planned again from the new place
}

// A level's ground slides in with an agent on it: the agent rides along,
// then walks off over the link onto the platform.
TEST(NavAgent, RidesGroundThatMovesAndLeavesItByTheLink) {
  World world;
  Surface(world, {Ground(world, "Platform", {0, -6}, {12, 12})});
  engine::GameObject* level = world.CreateObject("Level");
  level->transform().SetPosition({40, 0, 0});
  SurfaceOn(*Ground(world, "LevelGround", {0, 10}, {20, 20}, &level->transform()));
  Link(world, {0, 0, -0.5f}, {0, 0, 0.5f}, 10.0f, &level->transform());
  NavMeshAgent* a = Agent(world, {42, 0, 5});
  world.Step(kStep);
  for (int i = 1; i <= 150; ++i) {
    level->transform().SetPosition({40.0f * (1.0f - i / 150.0f), 0, 0});
    world.Step(kStep);
    EXPECT_NEAR(a->transform().position().x, level->transform().position().x + 2.0f, 1e-3f) << i;
    EXPECT_NEAR(a->transform().position().z, 5.0f, 1e-3f);
  }
  EXPECT_EQ(a->plans(), 0);  // riding the ground plans nothing
  a->SetDestination({2, 0, -8});
  bool linked = false;
  for (int i = 0; i < 1000 && Flat(a->transform().position(), {2, 0, -8}) > 1e-3f; ++i) {
    world.Step(kStep);
    linked = linked || a->isOnOffMeshLink();
  }
  EXPECT_TRUE(linked);
  EXPECT_LT(Flat(a->transform().position(), {2, 0, -8}), 1e-3f);
  EXPECT_EQ(a->plans(), 1);
}

// Two agents sent to one point end up side by side, not inside each other.
TEST(NavAgent, AgentsKeepApart) {
  Scene scene;
  NavMeshAgent* a = Agent(scene.world, {-8, 0, -8}, "A");
  NavMeshAgent* b = Agent(scene.world, {-8, 0, 8}, "B");
  a->SetDestination({6, 0, 0});
  b->SetDestination({6, 0, 0});
  RunFor(scene.world, 10.0f);
  // Pushing each other about does not send them back to the planner.
  EXPECT_EQ(a->plans(), 1);
  EXPECT_EQ(b->plans(), 1);
  float apart = Flat(a->transform().position(), b->transform().position());
  EXPECT_GE(apart, a->radius() + b->radius() - 1e-3f);
  EXPECT_LT(Flat(a->transform().position(), {6, 0, 0}), 1.0f);
  EXPECT_LT(Flat(b->transform().position(), {6, 0, 0}), 1.0f);
}

namespace {

// Agents walking to seeded random places among obstacles; every place of
// every agent after each step, in order.
std::vector<Vec3> Wander(uint32_t seed, int agents, float seconds, bool checkArea) {
  World world;
  Surface(world, {Ground(world, "Floor", {0, 0}, {24, 24})});
  for (Vec2 at : {Vec2(-4, -4), Vec2(4, 3), Vec2(0, 6), Vec2(-6, 5)}) Wall(world, at, {2.5f, 1.2f});
  engine::Random random(seed);
  std::vector<NavMeshAgent*> list;
  for (int i = 0; i < agents; ++i)
    list.push_back(Agent(world, {random.Range(-10.0f, 10.0f), 0, random.Range(-10.0f, 10.0f)}));
  std::vector<Vec3> trail;
  for (int step = 0; step < static_cast<int>(seconds / kStep); ++step) {
    for (NavMeshAgent* a : list)
      if (step % 150 == 0)
        a->SetDestination({random.Range(-13.0f, 13.0f), 0, random.Range(-13.0f, 13.0f)});
    world.Step(kStep);
    for (NavMeshAgent* a : list) {
      trail.push_back(a->transform().position());
      if (checkArea) {
        EXPECT_TRUE(OnArea(world, a->transform().position())) << step;
      }
    }
  }
  return trail;
}

}  // namespace

TEST(NavAgent, NeverLeavesTheArea) { Wander(7, 3, 30.0f, true); }

TEST(NavAgent, SameSeedAndStepSameWalk) {
  std::vector<Vec3> first = Wander(11, 2, 12.0f, false);
  std::vector<Vec3> second = Wander(11, 2, 12.0f, false);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << i;
  EXPECT_NE(first, Wander(12, 2, 12.0f, false));
}
