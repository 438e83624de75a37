/*
 * Loads the settings before creating the object, so damaged settings leave no half-built manager
 * in the scene.
 */
#include "game/economy/EconomySetup.h"

#include "engine/scene/World.h"
#include "game/economy/EconomyManager.h"

namespace game {

EconomyManager* CreateEconomyManager(engine::World& world) {
  EconomySettings settings = LoadEconomySettings();
  return world.CreateObject("EconomyManager")->AddComponent<EconomyManager>(settings);
}

}  // namespace game
