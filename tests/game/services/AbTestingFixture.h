// A headless world with a counting store, a hand-driven kit and a recording
// analytics dimension, in which AbTestingManager can be launched, as on a
// run of the app, and launched again, as on the next run.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/services/AbTestingManager.h"
#include "game/services/FakeRemoteConfigKit.h"
#include "game/services/RecordingCustomDimension.h"
#include "game/services/SmallAbTables.h"

namespace test {

class AbTestingFixture : public testing::Test {
 protected:
  AbTestingFixture() {
    game::AbTestingManager::ResetRunState();
    auto memory = std::make_unique<engine::MemoryStore>();
    store = memory.get();
    world->SetStore(std::move(memory));
  }
  ~AbTestingFixture() override { game::AbTestingManager::ResetRunState(); }

  // Creates the manager (Awake runs now); Start runs with the next frame.
  game::AbTestingManager* Launch(game::AbVariantTables tables = SmallAbTables()) {
    engine::GameObject* object = world->CreateObject("AbTesting");
    return object->AddComponent<game::AbTestingManager>(std::move(tables), *kit, dimension);
  }
  game::AbTestingManager* LaunchAndStart() {
    game::AbTestingManager* manager = Launch();
    world->Step(1.0f / 60.0f);
    return manager;
  }
  // The next run of the app on the same device: same store, fresh record and kit.
  void NewRun() {
    if (game::AbTestingManager::Instance)
      world->Destroy(&game::AbTestingManager::Instance->gameObject());
    world->Step(1.0f / 60.0f);
    game::AbTestingManager::ResetRunState();
    kit = std::make_unique<FakeRemoteConfigKit>();
  }
  void Remote(int levelProgression) {
    kit->load = [levelProgression](game::Config& c) { c.ab_level_progression = levelProgression; };
  }

  std::unique_ptr<FakeRemoteConfigKit> kit = std::make_unique<FakeRemoteConfigKit>();
  RecordingCustomDimension dimension;
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  engine::MemoryStore* store = nullptr;
};

}  // namespace test
