// Hands the factories and their screens the scene's managers. While the
// scene is being built its objects are not awake yet (nor findable), so the
// hand-over waits for this component's Awake, which runs after every
// manager made before it has woken and taken its place.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class FactoryController;
class FactoryInfoPanel;
class FactoryRewardMultiplierPanel;
class FactoryUnlockPanel;
class OfflineIncomePanel;

class FactoryWiring : public engine::Component {
 public:
  void Awake() override;

  std::vector<engine::Handle<FactoryController>> factories;
  engine::Handle<FactoryInfoPanel> infoPanel;
  engine::Handle<FactoryUnlockPanel> unlockPanel;
  engine::Handle<FactoryRewardMultiplierPanel> fullPanel;
  engine::Handle<OfflineIncomePanel> offlinePanel;

 private:
  void Missing(const char* what) const;
};

}  // namespace game
