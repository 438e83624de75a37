// What the game manager asks of the locked-zone screen before it slides in:
// show the building the player drove into. The screen itself lives with the
// UI, above the gameplay that raises it.
#pragma once

#include "game/model/GameEnums.h"

namespace game {

class LockedZoneNotice {
 public:
  virtual ~LockedZoneNotice() = default;
  virtual void UpdatePanel(GameEnums::BuildingType buildingType) = 0;
};

}  // namespace game
