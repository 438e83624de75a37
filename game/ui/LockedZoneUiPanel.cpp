// Texts and icon of the locked-building notice.
#include "game/ui/LockedZoneUiPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/services/AbTestingManager.h"

namespace game {

// A set callback wins over the experiments; with neither, the answer is 0.
int LockedZoneUiPanel::ShopUnlockLevel() const {
  if (unlockShopAtLevel) return unlockShopAtLevel();
  return abTestingManager.get() ? abTestingManager.get()->GetShopPlacementLevel() : 0;
}

std::optional<int> LockedZoneUiPanel::FactoryUnlockLevel() const {
  if (unlockFactoryAtLevel) return unlockFactoryAtLevel();
  AbTestingManager* ab = abTestingManager.get();
  if (!ab) return std::nullopt;
  int reached = gameManager.get() ? gameManager.get()->LevelNumberExcludingBonus() : 0;
  // The next factory still ahead; once all are behind, the last of them.
  std::optional<int> next, last;
  // The loop relies on Cotton being the highest FactoryType value; a type added after it would not
  // be looked at.
  for (int t = 0; t <= static_cast<int>(GameEnums::FactoryType::Cotton); ++t) {
    const FactoryAbPlacementSetting* placement =
        ab->GetFactoryPlacementSetting(static_cast<GameEnums::FactoryType>(t));
    if (!placement) continue;
    int at = placement->factoryPlacement;
    // With placements 3, 8 and 15 and level 8 reached, 8 no longer counts as ahead and 15 is
    // picked. At level 20 nothing is ahead, so last, again 15, is returned.
    if (at > reached && (!next || at < *next)) next = at;
    if (!last || at > *last) last = at;
  }
  return next ? next : last;
}

std::string LockedZoneUiPanel::UnlockLine(int levelExcludingBonus) const {
  GameManager* gm = gameManager.get();
  // The number shown is one past the level passed in, put through the game manager's progression
  // lookup. Without a manager the sum is used as it is: 7 reads as level 8.
  int level =
      gm ? gm->GetLevelIndexInCurrentProgression(levelExcludingBonus + 1) : levelExcludingBonus + 1;
  return "Unlocks at Level " + std::to_string(level);
}

void LockedZoneUiPanel::Set(const std::string& title, const std::string& unlock,
                            const std::string& sprite) {
  // Each widget is optional: a missing one is skipped and the others are still filled.
  if (engine::Text* t = displayText.get()) t->SetText(title);
  if (engine::Text* t = unlockText.get()) t->SetText(unlock);
  if (engine::Image* i = icon.get()) i->SetSprite(sprite);
}

void LockedZoneUiPanel::UpdatePanel(GameEnums::BuildingType buildingType) {
  using GameEnums::BuildingType;
  switch (buildingType) {
    case BuildingType::Factory: {
      std::optional<int> at = FactoryUnlockLevel();
      Set("Factory", at ? UnlockLine(*at) : "Unlocks at Level 8", factoryIcon);
      break;
    }
    case BuildingType::Shop:
      Set("Shop", UnlockLine(ShopUnlockLevel()), shop);
      break;
    case BuildingType::PetShop:
      // This line and the worker shop's are fixed and do not consult the experiments.
      Set("Pet Shop", "Unlocks at Level 8", petShop);
      break;
    case BuildingType::WorkerShop:
      Set("Worker Shop", "Unlocks at Level 4", shop);
      break;
  }
}

void LockedZoneUiPanel::ClosedButtonClicked() {
  if (GameManager* gm = gameManager.get()) gm->HideLockedZonePanel();
}

}  // namespace game
