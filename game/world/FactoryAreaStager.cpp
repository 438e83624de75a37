// Staging the factory scene.
#include "game/world/FactoryAreaStager.h"

#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/factories/FactoryController.h"
#include "game/factories/IdleFactoryManager.h"
#include "game/model/SavedKeys.h"

namespace game {
namespace {

// How far behind the pad's centre the harvester stands for its cutter to be on it.
constexpr float kCutterLead = 1.9f;

}  // namespace

// Writes the staged state into the saved values, where the factories find it when they initialise.
// With no factory group, or an empty one, the store is left untouched.
void FactoryAreaStager::Awake() {
  IdleFactoryManager* group = IdleFactoryManager::instance;
  FactoryController* first =
      group && !group->factoryControllers.empty() ? group->factoryControllers[0].get() : nullptr;
  if (!first) return;
  engine::KeyValueStore& store = world().store();
  // Keys made by `first->Key` belong to that one factory; the last flag has no factory in its key.
  store.SetInt(first->Key(keys::kFactoryIsLocked), 1);
  store.SetInt(first->Key(keys::kFactoryLevel), 1);
  store.SetInt(first->Key(keys::kFactoryUnitsCreated), kStock);
  store.SetInt(std::string(keys::kFirstFactoryUnlocked.name), 1);
  store.Save();
}

void FactoryAreaStager::Update() {
  IdleFactoryManager* group = IdleFactoryManager::instance;
  GameManager* gm = GameManager::Instance;
  FactoryController* first =
      group && !group->factoryControllers.empty() ? group->factoryControllers[0].get() : nullptr;
  engine::GameObject* harvester = gm ? gm->GetPlayerController() : nullptr;
  const engine::Transform* pad = first ? first->transform().Find("Area") : nullptr;
  if (harvester && pad) {
    engine::Vec3 at = pad->position();
    // For a pad centred at z 10 the harvester stands at z 8.1, with the pad's x and the fixed
    // harvester height.
    harvester->transform().SetPosition({at.x, GameManager::kHarvesterY, at.z - kCutterLead});
    gm->OnHarvesterEnterFactoryArea();
  }
  // Removal happens whether or not a harvester and pad were found, so the staging is tried once
  // and never drags the harvester back afterwards.
  world().Destroy(this);
}

}  // namespace game
