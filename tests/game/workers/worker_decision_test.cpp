// The workers' decisions: straying and returning, the target chosen on the
// field with one worker or two, the speed rules, and the stop flag.
#include <gtest/gtest.h>

#include "WorkerScene.h"
#include "engine/store/KeyValueStore.h"

using namespace worker_test;

namespace {

// Pieces along x at z = 0 in a patch at the origin: piece i at x = xs[i].
std::vector<Vec3> AlongX(const std::vector<float>& xs) {
  std::vector<Vec3> out;
  for (float x : xs) out.push_back({x, 0, 0});
  return out;
}

}  // namespace

// Far from the harvester the worker heads for its follow point, its speed
// ramping by 10 a second towards 9; back within reach it waits for the next
// re-target tick before it picks a crop.
TEST(WorkerDecision, AStrayedWorkerReturnsToItsFollowPointSpeedingUp) {
  WorkerScene scene;
  scene.Patch({0, 0, 0}, AlongX({1.0f}));
  WorkerNeuralSystem* w = scene.Worker({20, 0, 0}, true, false);
  scene.world.Step(kFrame);
  Agent(*w).SetSpeed(2.0f);
  scene.world.Step(kFrame);
  EXPECT_EQ(Motion(*w).agentTargetPos, Vec3(2, 0, -2));
  EXPECT_NEAR(Agent(*w).speed(), 2.0f + 10.0f * kFrame, 1e-4f);
  EXPECT_FLOAT_EQ(Agent(*w).stoppingDistance(), Motion(*w)._navMeshDefaultStoppingDistance);
  scene.Run(0.5f);
  EXPECT_NEAR(Agent(*w).speed(), 2.0f + 10.0f * 0.52f, 0.05f);
  EXPECT_FLOAT_EQ(w->timeWorkerTakes, 0.0f);  // no re-target while returning

  // Put back within reach: the first re-target comes a cool-down later.
  w->transform().SetPosition({1, 0, 1});
  scene.Run(1.0f);
  EXPECT_EQ(Motion(*w).agentTargetPos, Vec3(2, 0, -2));
  scene.Run(0.6f);
  EXPECT_EQ(Motion(*w).agentTargetPos, Vec3(1, 0, 0));
  EXPECT_FLOAT_EQ(Agent(*w).stoppingDistance(), MotionSystem::kTargetStoppingDistance);
}

struct ScanCase {
  const char* name;
  int activeWorkers;
  bool right, left;
  float expectedX;  // of the target; NAN: unchanged
};

class WorkerScan : public testing::TestWithParam<ScanCase> {};

// Seven pieces in one patch at x = 0..6 (all in reach) and a second patch
// with nothing in reach: a single worker takes the first piece, the right
// worker the first of the lower half (0..2), the left one the last of the
// upper half (6..3); a worker flagged for neither side never re-targets.
TEST_P(WorkerScan, TargetsOnTheField) {
  const ScanCase& c = GetParam();
  WorkerScene scene;
  scene.world.store().SetInt("ActiveWorkers", c.activeWorkers);
  scene.Patch({-3, 0, 0}, AlongX({0, 1, 2, 3, 4, 5, 6}));
  scene.Patch({0, 0, 30}, AlongX({0, 1}));
  WorkerNeuralSystem* w = scene.Worker({0, 0, 1}, c.right, c.left);
  w->radius = 4.0f;
  const Vec3 before = Motion(*w).agentTargetPos;
  scene.Run(1.6f);
  if (std::isnan(c.expectedX))
    EXPECT_EQ(Motion(*w).agentTargetPos, before);
  else
    EXPECT_EQ(Motion(*w).agentTargetPos, Vec3(c.expectedX - 3.0f, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WorkerScan,
    testing::Values(ScanCase{"single_worker_first_piece", 1, true, false, 0.0f},
                    ScanCase{"two_workers_right_lowest_of_lower_half", 2, true, false, 0.0f},
                    ScanCase{"two_workers_left_highest_of_upper_half", 2, false, true, 6.0f},
                    ScanCase{"no_count_split_like_two", 0, false, true, 6.0f},
                    ScanCase{"both_flags_left_hit_wins", 2, true, true, 6.0f},
                    ScanCase{"neither_flag_never_retargets", 2, false, false, NAN}),
    [](const testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

// Reach is measured from the harvester: with the pieces of the first half out
// of reach the right worker keeps its destination, and the left one takes the
// highest piece still in reach.
TEST(WorkerDecision, HalvesAreScannedOnlyWithinReach) {
  WorkerScene scene;
  scene.world.store().SetInt("ActiveWorkers", 2);
  // 7 live pieces: right half is 0..2 (x = 10..12, out of reach), left 6..3.
  scene.Patch({0, 0, 0}, AlongX({10, 11, 12, 1.5f, 0.5f, 9, 9}));
  WorkerNeuralSystem* right = scene.Worker({0, 0, 1}, true, false);
  WorkerNeuralSystem* left = scene.Worker({0, 0, -1}, false, true);
  right->radius = left->radius = 3.0f;
  const Vec3 before = Motion(*right).agentTargetPos;
  scene.Run(1.6f);
  EXPECT_EQ(Motion(*right).agentTargetPos, before);
  EXPECT_EQ(Motion(*left).agentTargetPos, Vec3(0.5f, 0, 0));
}

// When two patches both have crops in reach, one worker ends up aiming at
// the later patch's; a patch destroyed since is dropped at the next look.
TEST(WorkerDecision, TheLastPatchWithACropInReachWinsAndGonePatchesAreDropped) {
  WorkerScene scene;
  scene.world.store().SetInt("ActiveWorkers", 1);
  scene.Patch({1, 0, 0}, AlongX({0}));
  engine::ParticleSystem* later = scene.Patch({-1, 0, 0}, AlongX({0}));
  WorkerNeuralSystem* w = scene.Worker({0, 0, 1}, true, false);
  scene.Run(1.6f);
  EXPECT_EQ(Motion(*w).agentTargetPos, Vec3(-1, 0, 0));
  scene.world.Destroy(&later->gameObject());
  scene.Run(1.5f);
  EXPECT_EQ(Motion(*w).agentTargetPos, Vec3(1, 0, 0));
  EXPECT_EQ(w->activeParticles().size(), 1u);
}

// The speed follows the harvester's at each re-target, at most 3; on a link
// it is 1.5.
TEST(WorkerDecision, SpeedSyncsToTheHarvesterUpToThree) {
  struct Row {
    float harvester, expected;
  } rows[] = {{5.0f, 3.0f}, {0.0f, 0.0f}, {2.2f, 2.2f}};
  for (const Row& r : rows) {
    WorkerScene scene;
    scene.Patch({0, 0, 0}, AlongX({1.0f}));
    WorkerNeuralSystem* w = scene.Worker({0, 0, 1}, true, false);
    scene.steering->defaultMovingSpeed = scene.steering->movingSpeed = r.harvester;
    scene.Run(1.6f);
    EXPECT_FLOAT_EQ(Agent(*w).speed(), r.expected) << r.harvester;
  }
}

// Stopped, the worker makes no decisions and shows idle, while its agent may
// still walk to the last destination; cleared, it goes on.
TEST(WorkerDecision, StoppedWorkersShowIdleAndDecideNothing) {
  WorkerScene scene;
  scene.Patch({0, 0, 0}, AlongX({2.0f}));
  WorkerNeuralSystem* w = scene.Worker({0, 0, 2.5f}, true, false, true);
  Agent(*w).SetSpeed(1.0f);
  Agent(*w).SetDestination({-6, 0, 2.5f});
  scene.Run(0.5f);
  w->StopWorkersFromHarvesting();
  scene.Run(2.0f);
  auto* animator = w->gameObject().GetComponent<engine::Animator>();
  EXPECT_TRUE(animator->GetBool("idle"));
  EXPECT_FALSE(animator->GetBool("walk"));
  EXPECT_GT(glm::length(Agent(*w).velocity()), 0.0f);
  EXPECT_EQ(Motion(*w).agentTargetPos, Vec3(0, 0, -15));  // never re-targeted
  w->ContinueHarvesting();
  Agent(*w).Warp({0, 0, 2.5f});
  scene.Run(1.6f);
  EXPECT_EQ(Motion(*w).agentTargetPos, Vec3(2, 0, 0));
}

// The animation follows the agent: walking below 3, running from 3, idle
// once it stands at its end.
TEST(WorkerDecision, AnimationFollowsTheAgent) {
  WorkerScene scene;
  WorkerNeuralSystem* w = scene.Worker({0, 0, 0}, true, false, true);
  w->coolDownTime = 1000.0f;  // no re-target syncing the speed to the standing harvester
  auto* animator = w->gameObject().GetComponent<engine::Animator>();
  engine::NavMeshAgent& agent = Agent(*w);
  w->radius = 100.0f;
  agent.SetAcceleration(100.0f);
  struct Row {
    float speed;
    const char* flag;
  } rows[] = {{2.0f, "walk"}, {4.0f, "run"}};
  for (const Row& r : rows) {
    agent.SetSpeed(r.speed);
    Motion(*w).SetTarget({30, 0, 0});
    agent.SetDestination({30, 0, 0});
    agent.SetStoppingDistance(0.0f);
    scene.Run(0.3f);
    EXPECT_TRUE(animator->GetBool(r.flag)) << r.speed;
    agent.Warp({0, 0, 0});
  }
  agent.SetDestination({0.5f, 0, 0});
  scene.Run(2.0f);
  EXPECT_TRUE(animator->GetBool("idle"));
}
