// The workers in the game scene, with the example configuration that turns
// them on: a bought worker walks from its place on the platform over the
// field gate to the harvester in the field and cuts crops for the player.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/core/GameManager.h"
#include "game/world/GameScenes.h"
#include "game/model/GameSettings.h"
#include "game/services/AbTestingManager.h"
#include "game/workers/WorkerCutter.h"
#include "game/workers/WorkerNeuralSystem.h"
#include "game/workers/WorkerUpgradeManager.h"

namespace {

class WorkerWorldTest : public testing::Test {
 protected:
  WorkerWorldTest() {
    game::AbTestingManager::ResetRunState();
    auto store = std::make_unique<engine::MemoryStore>();
    store->SetInt("Level", 3);
    store->SetInt("LevelExcludingBonus", 3);
    store->SetInt("ActiveWorkers", 1);
    world.SetStore(std::move(store));
    game::GameSettings settings;
    settings.remoteConfigFile = HARVESTER_RESOURCE_DIR "/config/examples/workers_on.json";
    game::RegisterGameScenes(world, settings);
  }
  ~WorkerWorldTest() override { game::AbTestingManager::ResetRunState(); }

  engine::ScopedLogCapture log;
  engine::World world;
};

TEST_F(WorkerWorldTest, ABoughtWorkerWalksIntoTheFieldAndCutsForThePlayer) {
  world.scenes().LoadScene(game::kGameScene);
  world.RunFrames(120, 1.0f / 50.0f);
  game::GameManager* gm = game::GameManager::Instance;
  ASSERT_NE(gm, nullptr);
  auto* roster = world.FindObjectOfType<game::Worker_AI::WorkerUpgradeManager>();
  ASSERT_NE(roster, nullptr);
  ASSERT_EQ(roster->GetActiveWorkersInField().size(), 1u);
  engine::GameObject* worker = world.Find("Worker_1");
  ASSERT_NE(worker, nullptr);
  EXPECT_FALSE(world.Find("Worker_2") && world.Find("Worker_2")->activeInHierarchy());
  auto* agent = worker->GetComponent<engine::NavMeshAgent>();
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_LT(worker->transform().position().z, -3.0f);  // on the platform side

  // The harvester in the middle of the field, standing.
  engine::GameObject* harvester = gm->harvester.get();
  ASSERT_NE(harvester, nullptr);
  harvester->transform().SetPosition({0.0f, 0.34f, 12.0f});
  auto* blade = worker->GetComponentInChildren<game::Worker_AI::WorkerCutter>();
  ASSERT_NE(blade, nullptr);
  const int cutBefore = gm->meshCollided;
  bool crossed = false;
  for (int i = 0; i < 50 * 40 && blade->collidedCount == 0; ++i) {
    world.RunFrames(1, 1.0f / 50.0f);
    crossed = crossed || agent->isOnOffMeshLink();
  }
  EXPECT_TRUE(crossed);
  EXPECT_GT(worker->transform().position().z, -3.0f);  // past the seam, in the field
  EXPECT_GT(blade->collidedCount, 0);
  EXPECT_GE(gm->meshCollided - cutBefore, blade->collidedCount);
}

}  // namespace
