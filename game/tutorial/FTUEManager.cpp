/*
 * Starts the tutorial once per save and turns the current step into the object the arrow should
 * point at; a separate timer adds up frame time until it is reset.
 */
#include "game/tutorial/FTUEManager.h"

#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#include "game/hub/UIManager.h"

namespace game {

void FTUEManager::Awake() { engine::ClaimInstance(instance, this); }

void FTUEManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

void FTUEManager::Start() {
  Saved<int> fields(world().store(), moveToFields);
  // A save that already holds the key leaves state at kNone, so the arrow has no target until
  // another step is set.
  if (fields.Get() != 0) return;
  fields.Set(1);
  state = kGoToField;
  if (uiManager.get()) uiManager.get()->toggleArrow.Raise(false);
}

engine::GameObject* FTUEManager::ArrowTarget() const {
  switch (state) {
    case kGoToSellingPoint:
      return shop;
    case kGoToUpgradeStation:
      return upgradeShop;
    case kGoToMap:
      return map;
    default:
      return nullptr;
  }
}

void SessionTimer::Awake() {
  engine::ClaimInstance(Instance, this);
  sessionTimer = 0.0f;
}

void SessionTimer::OnDestroy() { engine::ReleaseInstance(Instance, this); }

void SessionTimer::Update() { sessionTimer += world().time().deltaTime(); }

}  // namespace game
