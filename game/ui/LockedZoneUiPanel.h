// The notice shown when the harvester drives into a building that is not
// unlocked yet: the building's name, when it unlocks, and its icon.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include "engine/scene/Object.h"

#include "engine/scene/Component.h"
#include "game/hub/LockedZoneNotice.h"
#include "game/model/GameEnums.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class AbTestingManager;
class GameManager;

class LockedZoneUiPanel : public engine::Component, public LockedZoneNotice {
 public:
  void UpdatePanel(GameEnums::BuildingType buildingType) override;
  // The close button.
  void ClosedButtonClicked();

  engine::Handle<engine::Text> unlockText;
  engine::Handle<engine::Text> displayText;
  engine::Handle<engine::Image> icon;
  std::string factoryIcon = "icon_factory";
  std::string petShop = "icon_pet_shop";
  std::string shop = "icon_shop";

  // The skin shop's unlock level; unset, the experiments' shop placement
  // level, which is where the skin shop takes it from.
  std::function<int()> unlockShopAtLevel;
  // The level (excluding bonus levels) at which the next factory unlocks;
  // unset, the experiments' placement of the factories. Without a placement
  // the notice keeps its fixed level.
  std::function<std::optional<int>()> unlockFactoryAtLevel;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<AbTestingManager> abTestingManager;
  engine::Handle<GameManager> gameManager;

 private:
  int ShopUnlockLevel() const;
  std::optional<int> FactoryUnlockLevel() const;
  std::string UnlockLine(int levelExcludingBonus) const;
  void Set(const std::string& title, const std::string& unlock, const std::string& sprite);
};

}  // namespace game
