// The workers in the game scene, with the example configuration that turns
// them on: winning into the building's unlock level announces it on the
// unlock screen, whose confirmation opens the building; a bought worker walks
// from its place on the platform over the field gate to the harvester in the
// field and cuts crops for the player.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/model/GameSettings.h"
#include "game/model/SavedKeys.h"
#include "game/offers/ShopUnlockPanel.h"
#include "game/services/AbTestingManager.h"
#include "game/workers/WorkerCutter.h"
#include "game/workers/WorkerManager.h"
#include "game/workers/WorkerNeuralSystem.h"
#include "game/workers/WorkerUpgradeManager.h"
#include "game/world/GameScenes.h"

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

TEST_F(WorkerWorldTest, WinningIntoTheUnlockLevelAnnouncesTheBuildingThenOpensIt) {
  // One level before the building's unlock level (3), no worker bought.
  game::Saved<int>(world.store(), game::keys::kLevel).Set(2);
  game::Saved<int>(world.store(), game::keys::kLevelExcludingBonus).Set(2);
  world.store().SetInt("ActiveWorkers", 0);
  world.scenes().LoadScene(game::kGameScene);
  world.RunFrames(60, 1.0f / 50.0f);
  game::GameManager* gm = game::GameManager::Instance;
  ASSERT_NE(gm, nullptr);
  auto* building = world.FindObjectOfType<game::Worker_AI::WorkerManager>();
  ASSERT_NE(building, nullptr);
  ASSERT_FALSE(building->IsWorkerUnlocked());
  engine::GameObject* locked = building->workerBuildingLocked.get();
  engine::GameObject* unlocked = building->workerBuildingUnlocked.get();
  ASSERT_TRUE(locked && unlocked);
  EXPECT_TRUE(locked->activeSelf());

  gm->OnLevelSuccess.Raise();
  gm->StartNextLevelThroughMap(false, true);
  for (int i = 0; i < 20 * 50 && gm->isLoadingNextLevel; ++i) world.Step(1.0f / 50.0f);
  ASSERT_FALSE(gm->isLoadingNextLevel);
  ASSERT_EQ(gm->LevelNumberExcludingBonus(), 3);
  engine::GameObject* screen = gm->shopUnlockPanel.get();
  ASSERT_NE(screen, nullptr);
  auto* unlock = screen->GetComponent<game::ShopUnlockPanel>();
  ASSERT_NE(unlock, nullptr);
  ASSERT_TRUE(unlock->IsShowing());
  EXPECT_EQ(unlock->currentBuildingType, game::GameEnums::BuildingType::WorkerShop);
  EXPECT_EQ(unlock->unlockText->text(), "Add a farmer permanently!");
  EXPECT_EQ(world.store().GetInt("UnlockWorker", 0), 1);
  // The building opens on the player's confirmation, not before.
  world.RunFrames(150, 1.0f / 50.0f);
  EXPECT_TRUE(unlock->IsShowing());
  EXPECT_TRUE(locked->activeSelf());
  EXPECT_FALSE(unlocked->activeSelf());

  // The rest of the canvas is switched off under the screen; its own button
  // still takes a press.
  engine::Transform* ok = unlock->panel->transform().Find("UnlockButton");
  ASSERT_NE(ok, nullptr);
  auto* button = ok->gameObject().GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->IsInteractable());
  button->onClick.Raise();
  world.RunFrames(200, 1.0f / 50.0f);
  EXPECT_FALSE(unlock->IsShowing());
  EXPECT_FALSE(locked->activeSelf());
  EXPECT_TRUE(unlocked->activeSelf());
  EXPECT_TRUE(building->IsWorkerUnlocked());
}

}  // namespace
