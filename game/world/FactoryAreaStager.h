// Sets up the factory scene for looking at it (`--scene factory-area`, and
// its window test): the first factory built and holding stock, and the
// harvester on its pad, so its card opens as on arrival.
#pragma once

#include "engine/scene/Component.h"

namespace game {

inline constexpr const char* kFactoryAreaSceneName = "factory-area";

class FactoryAreaStager : public engine::Component {
 public:
  static constexpr int kStock = 12;

  // Before the factories initialise (they do when the game manager starts).
  void Awake() override;
  // In the first frame: the harvester to the pad.
  void Update() override;
};

}  // namespace game
