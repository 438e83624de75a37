// One row of the offline-income and factories-full screens: a factory
// type's share of what the factories hold.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "game/model/GameEnums.h"

namespace game {

struct FactoryEarningDataHolder {
  GameEnums::FactoryType type = GameEnums::FactoryType::TomatoKetchup;
  engine::Handle<engine::GameObject> earningsPanel;
  engine::Handle<engine::Text> earningsText;
};

}  // namespace game
