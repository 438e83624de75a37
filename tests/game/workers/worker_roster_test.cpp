// The worker roster and upgrades: the reach and tier per level, the stored
// records (which come from outside the game's control), the roster kept by
// slot, and putting the workers back at their places.
#include <gtest/gtest.h>

#include <string>

#include "WorkerScene.h"
#include "game/workers/UpgradeWorkerData.h"
#include "game/workers/WorkerUpgradeManager.h"
#include "game/workers/WorkerUpgradeSystem.h"

using namespace worker_test;
using game::Worker_AI::UpgradeWorkerData;
using game::Worker_AI::WorkerUpgradeManager;
using game::Worker_AI::WorkerUpgradeSystem;

namespace {

struct Roster {
  WorkerScene scene;
  WorkerUpgradeManager* manager = nullptr;
  WorkerNeuralSystem* neural[2] = {};
  WorkerUpgradeSystem* field[2] = {};
  WorkerUpgradeSystem* shop[2] = {};

  // Workers with seven looks each (levels 0..6), as the game has.
  void Build() {
    manager = scene.world.CreateObject("Roster")->AddComponent<WorkerUpgradeManager>();
    for (int i = 0; i < 2; ++i) {
      neural[i] = scene.Worker({i ? 2.0f : -2.0f, 0, -4}, i == 0, i == 1);
      field[i] = Upgrades(neural[i]->gameObject(), i + 1);
      field[i]->workerNeuralSystem = neural[i]->handleAs<WorkerNeuralSystem>();
      neural[i]->gameObject().SetActive(false);
      shop[i] = Upgrades(*scene.world.CreateObject("ShopWorker"), i + 1);
      manager->workers.push_back(field[i]->handleAs<WorkerUpgradeSystem>());
      manager->shopWorkers.push_back(shop[i]->handleAs<WorkerUpgradeSystem>());
    }
    manager->defaultWorkerPositions = {{-3, 0, -6}, {3, 0, -6}};
    scene.world.Step(kFrame);
  }

  WorkerUpgradeSystem* Upgrades(engine::GameObject& go, int id) {
    auto* u = go.AddComponent<WorkerUpgradeSystem>();
    u->upgradeWorkerData.id = id;
    for (int level = 0; level < 7; ++level) {
      engine::GameObject* costume = scene.world.CreateObject("Costume", &go.transform());
      engine::GameObject* blade = scene.world.CreateObject("Blade", &go.transform());
      u->upgradableItems.push_back({costume->handle(), blade->handle()});
    }
    return u;
  }

  engine::KeyValueStore& store() { return scene.world.store(); }
  bool Out(int slot) const { return neural[slot]->gameObject().activeSelf(); }
};

}  // namespace

// Reach and tier per upgrade level, and the look of that level alone shown.
TEST(WorkerUpgrades, ReachTierAndLookFollowTheLevel) {
  const float reach[] = {3, 4, 6, 7, 8, 9, 10};
  const int tier[] = {1, 1, 1, 2, 2, 2, 3};
  Roster r;
  r.Build();
  WorkerUpgradeSystem& w = *r.field[0];
  for (int level = 0; level <= 6; ++level) {
    EXPECT_EQ(w.GetWorkerCurrentUpgradeLevel(), level);
    EXPECT_FLOAT_EQ(r.neural[0]->radius, reach[level]) << level;
    EXPECT_EQ(w.GetWorkerTierLevel(), tier[level]) << level;
    for (int look = 0; look < 7; ++look) {
      EXPECT_EQ(w.upgradableItems[look].costume->activeSelf(), look == level);
      EXPECT_EQ(w.upgradableItems[look].blade->activeSelf(), look == level);
    }
    r.manager->UpgradeWorkerLevelByID(1);
  }
  EXPECT_EQ(w.GetWorkerCurrentUpgradeLevel(), 6);  // the last level stays
  EXPECT_EQ(r.shop[0]->GetWorkerCurrentUpgradeLevel(), 6);
  EXPECT_EQ(r.field[1]->GetWorkerCurrentUpgradeLevel(), 0);
  EXPECT_EQ(r.store().GetString("id_1"), "{\"id\":1,\"upgradeLevel\":6}");
  EXPECT_EQ(r.manager->GetWorkerTierByID(3), -1);
  EXPECT_EQ(r.manager->GetWorkerUpgradeLevelByID(3), -1);
}

TEST(WorkerUpgrades, ASavedRecordLoadsItsLevel) {
  Roster r;
  r.store().SetString("id_2", "{\"id\":2,\"upgradeLevel\":5}");
  r.Build();
  EXPECT_EQ(r.manager->GetWorkerTierByID(2), 2);
  EXPECT_FLOAT_EQ(r.neural[1]->radius, 9.0f);
  r.manager->UpgradeWorkerLevelByID(2);
  EXPECT_EQ(r.manager->GetWorkerTierByID(2), 3);
  EXPECT_FLOAT_EQ(r.neural[1]->radius, 10.0f);
  // Absent, the record is written with the scene's defaults.
  EXPECT_EQ(r.store().GetString("id_1"), "{\"id\":1,\"upgradeLevel\":0}");
}

struct StoredCase {
  const char* name;
  const char* text;
  int level;
};

class StoredWorkerRecord : public testing::TestWithParam<StoredCase> {};

// Damaged records read as the slot's defaults, never as an index past the looks.
TEST_P(StoredWorkerRecord, ReadsSafely) {
  const StoredCase& c = GetParam();
  UpgradeWorkerData defaults{2, 0};
  UpgradeWorkerData got = UpgradeWorkerData::FromJson(c.text, defaults, 6, "id_2");
  EXPECT_EQ(got.id, 2);
  EXPECT_EQ(got.upgradeLevel, c.level);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StoredWorkerRecord,
    testing::Values(StoredCase{"good", "{\"id\":2,\"upgradeLevel\":4}", 4},
                    StoredCase{"members_in_either_order", "{\"upgradeLevel\":6,\"id\":2}", 6},
                    StoredCase{"malformed", "{\"id\":2,\"upgradeLevel\":", 0},
                    StoredCase{"not_an_object", "[2,4]", 0},
                    StoredCase{"another_workers_id", "{\"id\":1,\"upgradeLevel\":4}", 0},
                    StoredCase{"level_missing", "{\"id\":2}", 0},
                    StoredCase{"level_negative", "{\"id\":2,\"upgradeLevel\":-1}", 0},
                    StoredCase{"level_past_the_looks", "{\"id\":2,\"upgradeLevel\":7}", 0},
                    StoredCase{"level_huge", "{\"id\":2,\"upgradeLevel\":99999999999}", 0},
                    StoredCase{"level_as_text", "{\"id\":2,\"upgradeLevel\":\"3\"}", 0},
                    StoredCase{"level_fractional", "{\"id\":2,\"upgradeLevel\":2.5}", 0}),
    [](const testing::TestParamInfo<StoredCase>& info) { return info.param.name; });

TEST(WorkerUpgrades, ADamagedStoredRecordLoadsTheDefaultsAndUpgradesFromThere) {
  Roster r;
  r.store().SetString("id_1", "{\"id\":1,\"upgradeLevel\":40}");
  r.Build();
  EXPECT_EQ(r.field[0]->GetWorkerCurrentUpgradeLevel(), 0);
  EXPECT_FLOAT_EQ(r.neural[0]->radius, 3.0f);
  r.manager->UpgradeWorkerLevelByID(1);
  EXPECT_EQ(r.store().GetString("id_1"), "{\"id\":1,\"upgradeLevel\":1}");
}

// Bought slots are kept by slot: buying the second first leaves the first
// locked after a restart; the count key still holds how many are bought, and
// stores from before (a count only) keep their meaning.
TEST(WorkerRoster, SlotsAreKeptBySlot) {
  struct Row {
    const char* name;
    int storedCount;  // -1: none
    std::vector<int> unlock;
    bool out0, out1;
    int count;
  } rows[] = {
      {"nothing_bought", -1, {}, false, false, 0},
      {"first_bought", -1, {1}, true, false, 1},
      {"second_bought_first", -1, {2}, false, true, 1},
      {"both", -1, {2, 1}, true, true, 2},
      {"bought_twice_counts_once", -1, {1, 1}, true, false, 1},
      {"old_store_count_one", 1, {}, true, false, 1},
      {"old_store_count_two", 2, {}, true, true, 2},
      {"old_store_count_one_then_second", 1, {2}, true, true, 2},
  };
  for (const Row& row : rows) {
    auto store = std::make_unique<engine::MemoryStore>();
    if (row.storedCount >= 0) store->SetInt("ActiveWorkers", row.storedCount);
    {
      Roster r;
      r.scene.world.SetStore(std::move(store));
      r.Build();
      for (int id : row.unlock) r.manager->UnlockWorkerById(id);
      store = std::make_unique<engine::MemoryStore>(static_cast<engine::MemoryStore&>(r.store()));
    }
    Roster again;  // a restart on the same store
    again.scene.world.SetStore(std::move(store));
    again.Build();
    EXPECT_EQ(again.Out(0), row.out0) << row.name;
    EXPECT_EQ(again.Out(1), row.out1) << row.name;
    EXPECT_EQ(again.manager->ActiveWorkers(), row.count) << row.name;
    EXPECT_EQ(again.store().GetInt("ActiveWorkers"), row.count) << row.name;
    EXPECT_EQ(again.manager->GetActiveWorkersInField().size(), static_cast<size_t>(row.count));
  }
}

// Stopping and starting all, and the reset when the harvester is put back on
// the platform: each active worker at its place, its stop flag cleared.
TEST(WorkerRoster, StopStartAndResetToTheirPlaces) {
  Roster r;
  r.store().SetInt("ActiveWorkers", 2);
  r.Build();
  r.manager->StopWorkersFromHarvesting();
  EXPECT_TRUE(r.neural[0]->CheckIfShouldStayIdle());
  EXPECT_TRUE(r.neural[1]->CheckIfShouldStayIdle());
  r.manager->StartWorkersToHarvest();
  EXPECT_FALSE(r.neural[0]->CheckIfShouldStayIdle());
  r.manager->StopWorkersFromHarvesting();
  r.neural[0]->transform().SetPosition({10, 0, 10});
  r.scene.world.Step(kFrame);
  r.manager->ResetWorkersToDefaultPosition();
  r.scene.world.Step(kFrame);
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(r.neural[i]->CheckIfShouldStayIdle());
    EXPECT_LT(
        glm::length(r.neural[i]->transform().position() - r.manager->defaultWorkerPositions[i]),
        1e-3f);
    EXPECT_TRUE(Agent(*r.neural[i]).isOnNavMesh());
    EXPECT_FALSE(Agent(*r.neural[i]).hasPath());
  }
}
