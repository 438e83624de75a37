// A headless world with a counting store, the experiments manager on small
// tables and an economy manager on small settings, created in the game's
// order (experiments first).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/economy/EconomyManager.h"
#include "game/services/AbTestingManager.h"
#include "game/services/FakeRemoteConfigKit.h"
#include "game/services/RecordingCustomDimension.h"
#include "game/services/SmallAbTables.h"
#include "game/world/SceneWiring.h"

namespace test {

inline game::EconomySettings SmallEconomySettings() {
  game::EconomySettings s;
  s.initialCoins = 100;
  s.initialGems = 7;
  s.coinsOnSecondStarAchieved = 50;
  s.workerUnlockPrice = {11, 22};
  s.workerUpgrades = {{{{5, 1}}}};
  for (int k = 0; k < 10; ++k) {
    game::Upgrade level{10 + k, 2 + k};
    for (auto* list :
         {&s.rotationSpeedUpgrades, &s.numberOfRingsUpgrades, &s.numberOfSpikesPerRingUpgrades,
          &s.radiusOfHeadUpgrades, &s.storageCapacityUpgrades, &s.truckSpeedUpgrades})
      list->push_back(level);
  }
  s.timeForExtraSell = {2, 5, 10};
  return s;
}

class EconomyFixture : public testing::Test {
 protected:
  EconomyFixture() {
    game::AbTestingManager::ResetRunState();
    auto memory = std::make_unique<engine::MemoryStore>();
    store = memory.get();
    world.SetStore(std::move(memory));
    game::InstallSceneWiring(world);
    ab = world.CreateObject("AbTesting")
             ->AddComponent<game::AbTestingManager>(SmallAbTables(), kit, dimension);
  }
  ~EconomyFixture() override { game::AbTestingManager::ResetRunState(); }

  game::EconomyManager* CreateEconomy(
      const game::EconomySettings& settings = SmallEconomySettings()) {
    return world.CreateObject("Economy")->AddComponent<game::EconomyManager>(settings);
  }
  // The game started again: a new economy manager on the same store.
  game::EconomyManager* Relaunch() {
    world.Destroy(&game::EconomyManager::instance->gameObject());
    world.Step(1.0f / 60.0f);
    return CreateEconomy();
  }

  FakeRemoteConfigKit kit;
  RecordingCustomDimension dimension;
  engine::World world;
  engine::MemoryStore* store = nullptr;
  game::AbTestingManager* ab = nullptr;
};

}  // namespace test
