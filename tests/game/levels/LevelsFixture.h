// Shared set-up for the level tests: the engine's and the game's component
// types registered, a headless world on an in-memory store, and helpers
// that load a level or a template written inline.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/EngineComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/core/LevelData.h"
#include "game/harvester/ParticleSystemGenerator.h"
#include "game/services/AbTestingManager.h"
#include "game/world/GameComponents.h"
#include "game/world/SceneWiring.h"

namespace test {

inline void RegisterAllComponents() {
  engine::RegisterEngineComponents();
  game::RegisterGameComponents();
}

class LevelsFixture : public testing::Test {
 protected:
  LevelsFixture() {
    RegisterAllComponents();
    game::AbTestingManager::ResetRunState();
    auto memory = std::make_unique<engine::MemoryStore>();
    store = memory.get();
    world.SetStore(std::move(memory));
    game::InstallSceneWiring(world);
  }
  ~LevelsFixture() override { game::AbTestingManager::ResetRunState(); }

  engine::GameObject* Load(const nlohmann::json& node, const std::string& file = "inline") {
    held_.push_back(std::make_unique<nlohmann::json>(node));
    return engine::ObjectTemplate::Instantiate(world, engine::JsonField(*held_.back(), file));
  }

  engine::World world;
  engine::MemoryStore* store = nullptr;

 private:
  std::vector<std::unique_ptr<nlohmann::json>> held_;
};

// Every piece a level's patches hold, from their generation points.
inline size_t GenerationPointsIn(const engine::GameObject& level) {
  size_t n = 0;
  for (auto* g : level.GetComponentsInChildren<game::ParticleSystemGenerator>(true))
    n += g->pointCount();
  return n;
}

}  // namespace test
