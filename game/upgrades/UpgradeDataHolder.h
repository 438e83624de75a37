// One row of the upgrade screen: the line it buys, the model part that shows
// it, and the row's widgets.
#pragma once

#include "engine/scene/Object.h"
#include "game/model/GameEnums.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class UpgradeableItem;

struct UpgradeDataHolder {
  GameEnums::UpgradeType type = GameEnums::UpgradeType::RotationSpeed;
  engine::Handle<UpgradeableItem> upgradeableItem;   // none before the model is built
  engine::Handle<engine::Button> upgradeBtn;         // buy with coins
  engine::Handle<engine::Button> rvUpgradeBtn;       // buy with a rewarded video
  engine::Handle<engine::GameObject> maxUpgradeBtn;  // shown at the last level
  engine::Handle<engine::Image> upgradeBar;          // fill = level / 10
  engine::Handle<engine::Text> upgradeProgressText;  // what the next level adds
  engine::Handle<engine::Text> upgradePriceText;     // the next level's price
};

}  // namespace game
