// Texts and icon of the locked-building notice.
#include "game/ui/LockedZoneUiPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/services/AbTestingManager.h"

namespace game {

int LockedZoneUiPanel::ShopUnlockLevel() const {
  if (unlockShopAtLevel)
    return unlockShopAtLevel();
  return AbTestingManager::Instance
             ? AbTestingManager::Instance->GetShopPlacementLevel()
             : 0;
}

void LockedZoneUiPanel::Set(const std::string &title, const std::string &unlock,
                            const std::string &sprite) {
  if (engine::Text *t = displayText.get())
    t->SetText(title);
  if (engine::Text *t = unlockText.get())
    t->SetText(unlock);
  if (engine::Image *i = icon.get())
    i->SetSprite(sprite);
}

void LockedZoneUiPanel::UpdatePanel(GameEnums::BuildingType buildingType) {
  using GameEnums::BuildingType;
  switch (buildingType) {
  case BuildingType::Factory:
    Set("Factory", "Unlocks at Level 8", factoryIcon);
    break;
  case BuildingType::Shop: {
    GameManager *gm = GameManager::Instance;
    int level =
        gm ? gm->GetLevelIndexInCurrentProgression(ShopUnlockLevel() + 1)
           : ShopUnlockLevel() + 1;
    Set("Shop", "Unlocks at Level " + std::to_string(level), shop);
    break;
  }
  case BuildingType::PetShop:
    Set("Pet Shop", "Unlocks at Level 8", petShop);
    break;
  case BuildingType::WorkerShop:
    Set("Worker Shop", "Unlocks at Level 4", shop);
    break;
  }
}

void LockedZoneUiPanel::ClosedButtonClicked() {
  if (GameManager *gm = GameManager::Instance)
    gm->HideLockedZonePanel();
}

} // namespace game
