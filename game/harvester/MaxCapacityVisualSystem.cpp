#include "game/harvester/MaxCapacityVisualSystem.h"

#include "engine/scene/GameObject.h"
#include "game/harvester/PickableCapacityVisual.h"
#include "game/harvester/PlayerController.h"
#include "game/hub/UIManager.h"
#include "game/powerups/PowerUpManager.h"

namespace game {

using Self = MaxCapacityVisualSystem;

void MaxCapacityVisualSystem::Start() {
  player_ = gameObject().GetComponent<PlayerController>();
  Subscribe(true);
}

void MaxCapacityVisualSystem::OnDestroy() { Subscribe(false); }

void MaxCapacityVisualSystem::Subscribe(bool on) {
  if (subscribed_ == on) return;
  subscribed_ = on;
  if (!on) {
    subscriptions_.Clear();
    return;
  }
  subscriptions_ +=
      PlayerController::OnFullCapacityReached.Connect(this, &Self::ShowFullCapacityVisuals);
  subscriptions_ +=
      PowerUpManager::OnInfiniteCapacityPowerUpEnded.Connect(this, &Self::ShowFullCapacityVisuals);
  subscriptions_ += PlayerController::OnCartEmptied.Connect(this, &Self::RemoveFullCapacity);
  subscriptions_ +=
      PowerUpManager::OnInfiniteCapacityPowerUpStarted.Connect(this, &Self::RemoveFullCapacity);
  if (UIManager* hud = uiManager.get()) {
    hud_ = hud;
    subscriptions_ += hud->increaseCapacityThreshold.Connect(this, &Self::RemoveFullCapacityOnFill);
  }
}

bool MaxCapacityVisualSystem::CartStillFull() const {
  PlayerController* player = player_.get();
  return player && player->IsTrunkFilled() && !player->IsSelling();
}

void MaxCapacityVisualSystem::ShowFullCapacityVisuals() {
  if (!CartStillFull()) return;
  engine::Handle<Self> self = handleAs<Self>();
  Invoke(
      "ApplyFullCap",
      [self] {
        if (Self* s = self.get()) s->ApplyFullCap();
      },
      kApplyDelay);
}

PickableCapacityVisual* MaxCapacityVisualSystem::VisualOf(engine::GameObject& item) {
  if (auto* visual = item.GetComponent<PickableCapacityVisual>()) return visual;
  auto* visual = item.AddComponent<PickableCapacityVisual>();
  visual->speed = glowSpeed;
  visual->minValue = glowMin;
  visual->maxValue = glowMax;
  visual->normalValue = glowNormal;
  return visual;
}

void MaxCapacityVisualSystem::ApplyFullCap() {
  // The second's wait may have seen the cart sold, cleared or grown.
  if (!CartStillFull()) return;
  if (UIManager* hud = uiManager.get()) hud->OnMaxCapacityVisualsStarted.Raise(true);
  for (const engine::Handle<engine::GameObject>& item : player_->GetPickAblesFromHarvester())
    if (engine::GameObject* go = item.get()) VisualOf(*go)->StartPingPongMaxCapacityVisuals();
}

void MaxCapacityVisualSystem::RemoveFullCapacityOnFill(float) {
  PlayerController* player = player_.get();
  if (player && player->IsTrunkFilled()) return;
  RemoveFullCapacity();
}

void MaxCapacityVisualSystem::RemoveFullCapacity() {
  CancelInvoke("ApplyFullCap");
  if (PlayerController* player = player_.get())
    for (const engine::Handle<engine::GameObject>& item : player->GetPickAblesFromHarvester())
      if (engine::GameObject* go = item.get())
        if (auto* visual = go->GetComponent<PickableCapacityVisual>())
          visual->StopMaxCapacityVisuals();
  if (UIManager* hud = uiManager.get()) hud->OnMaxCapacityVisualsStarted.Raise(false);
}

}  // namespace game
