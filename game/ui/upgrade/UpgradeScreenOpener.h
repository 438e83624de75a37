// Opens the harvester upgrade screen once the game scene has started, as
// the harvester's arrival at the upgrade station would.
#pragma once

#include "engine/scene/Component.h"

namespace game {

inline constexpr const char* kUpgradeScreenSceneName = "upgrade-screen";

class UpgradeScreenOpener : public engine::Component {
 public:
  void Update() override;
};

}  // namespace game
