/*
 * Shows one of the three cutter looks according to the saved tier. Start hides them all and shows
 * the current one, and OnTierUpgraded then switches from one look to the next until OnDestroy
 * unsubscribes.
 */
#include "game/upgrades/UpgradeWheelTexture.h"

#include "engine/scene/GameObject.h"
#include "game/upgrades/UpgradeManager.h"

namespace game {

// The index wraps into 0..2: tier 4 gives 1, and -1, for which % yields -1, gives 2.
void UpgradeWheelTexture::Show(int tier, bool on) {
  int n = static_cast<int>(textures.size());
  // The tier never goes below 0 in play; a damaged one still picks a look.
  int at = ((tier % n) + n) % n;
  if (engine::GameObject* look = textures[static_cast<size_t>(at)].get()) look->SetActive(on);
}

void UpgradeWheelTexture::Start() {
  UpgradeManager* um = upgradeManager.get();
  if (!um) return;
  if (!subscribed_) {
    um->OnTierUpgraded.Add(this, &UpgradeWheelTexture::UpdateTexture);
    subscribed_ = true;
  }
  for (int i = 0; i < static_cast<int>(textures.size()); ++i) Show(i, false);
  Show(um->Tier(), true);
}

void UpgradeWheelTexture::OnDestroy() {
  if (UpgradeManager* um = upgradeManager.get(); um && subscribed_)
    um->OnTierUpgraded.Remove(this, &UpgradeWheelTexture::UpdateTexture);
  subscribed_ = false;
}

void UpgradeWheelTexture::UpdateTexture() {
  UpgradeManager* um = upgradeManager.get();
  if (!um) return;
  // RaiseTier saves the new tier before raising the event and moves it up by one, so Tier() - 1 is
  // the look still showing.
  Show(um->Tier() - 1, false);
  Show(um->Tier(), true);
}

}  // namespace game
