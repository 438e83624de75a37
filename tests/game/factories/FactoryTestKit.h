// Small factories for tests: a definition with four levels, and a
// controller on its own object with its crates, coin and labels, as the
// scene builder would make it, without the camera and the buildings.
#pragma once

#include <string>

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/factories/FactoryController.h"
#include "game/factories/IdleFactoryManager.h"
#include "game/factories/ProductionAnimator.h"

namespace test {

// Level 0 stands for a locked factory and level 1 has the base figures. Level 2 makes a unit in 10
// - 2 = 8 s, sells it for 30 + 10 = 40 and holds 20 + 5 = 25, for 6 gems. Level 3 costs no gems,
// which gives tests a free upgrade. Tests rely on these numbers, so a change here reaches their
// expected values.
inline game::FactoryData TestFactoryData(
    const std::string& title,
    game::GameEnums::FactoryType type = game::GameEnums::FactoryType::TomatoKetchup,
    float secondsPerUnit = 10.0f, int capacity = 20) {
  game::FactoryData d;
  d.type = type;
  d.title = title;
  d.capacity = capacity;
  d.timeToCreateUnit = secondsPerUnit;
  d.pricePerUnit = 30.0f;
  d.unlockAtLevel = 5;
  d.gemsToUnlock = 4;
  // Level: time off, price added, room added, gems.
  d.upgradesData = {
      {{}, 0.0f, 0, 0, 0}, {{}, 0.0f, 0, 0, 0}, {{}, 2.0f, 10, 5, 6}, {{}, 4.0f, 25, 10, 0}};
  return d;
}

inline engine::Text* TestText(engine::World& world, const std::string& name) {
  engine::GameObject* go = world.CreateObject(name);
  engine::RectTransform::Require(*go);
  return go->AddComponent<engine::Text>();
}

// Initialize is left to the caller, who can first fill the store and set the economy, analytics
// and experiments. The data needs at least two levels, because the entry for level 1 is read at
// the end.
inline game::FactoryController* MakeTestFactory(engine::World& world,
                                                const game::FactoryData& data) {
  engine::GameObject* root = world.CreateObject(data.title + " Factory");
  auto* f = root->AddComponent<game::FactoryController>();
  // The controller gets its own copy, and the model objects are filled in there; the caller's
  // definition stays without them.
  f->factoryData = data;
  for (size_t level = 0; level < data.upgradesData.size(); ++level) {
    engine::GameObject* model =
        world.CreateObject("Level" + std::to_string(level), &root->transform());
    f->factoryData.upgradesData[level].factoryObject = model;
    // Level 0 has a model but no animator, so the animator of a level sits at index level - 1.
    if (level == 0) continue;
    auto* animation = model->AddComponent<game::ProductionAnimator>();
    animation->SetEnabled(false);
    f->animators.push_back(animation->handleAs<game::ProductionAnimator>());
  }
  // Crates are made for the roomiest level, not the current one, so that an upgrade never leaves
  // the stock with more units than crates.
  int most = 0;
  for (int level = 0; level <= data.MaxLevel(); ++level)
    most = std::max(most, game::FiguresAt(data, level).capacity);
  for (int i = 0; i < most; ++i) {
    engine::GameObject* crate = world.CreateObject("Crate", &root->transform());
    crate->SetActive(false);
    f->storageCrates.push_back(crate->handle());
  }
  f->crateStartPos = world.CreateObject("CrateStart", &root->transform());
  f->crateSpawnPos = world.CreateObject("CrateSpawn", &root->transform());
  // The coins share the object that marks the first crate, so moving one moves the other.
  f->coinsSpawnPos = f->crateStartPos;
  f->quickSellCoin = world.CreateObject("QuickSellCoin", &root->transform());
  f->quickSellCoin->SetActive(false);
  f->capacityText = TestText(world, data.title + " Stock");
  f->titleText = TestText(world, data.title + " Title");
  f->fullCapacityIndicator = world.CreateObject("Full", &root->transform());
  f->handPointer = world.CreateObject("Hand", &root->transform());
  f->lockedSign = world.CreateObject("LockedSign", &root->transform());
  f->levelFirstRenderer = f->factoryData.upgradesData[1].factoryObject;
  return f;
}

inline game::IdleFactoryManager* MakeFactoryGroup(engine::World& world) {
  return world.CreateObject("IdleFactoryManager")->AddComponent<game::IdleFactoryManager>();
}

}  // namespace test
