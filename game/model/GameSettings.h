// What the launcher hands the game scene from its command line: the remote
// values file that stands in for the remote configuration service, how long
// that service takes to answer, and how the local ad service behaves.
#pragma once

#include <optional>
#include <string>

namespace game {

struct GameSettings {
  std::string remoteConfigFile;  // empty: the built-in remote defaults
  float remoteConfigDelaySeconds = 0.0f;
  // "available", "unavailable" or "fail"; empty: as resources/config/ads.json.
  std::string adsAvailability;
  std::optional<float> adPlaceholderSeconds;  // none: as resources/config/ads.json
  // Opens the harvester upgrade screen as soon as the scene has started
  // (`--scene upgrade-screen`, for looking at the screen and its window test).
  bool openUpgradeScreen = false;
  // Opens the worker shop the same way (`--scene worker-shop`); workers must
  // be on in the remote configuration.
  bool openWorkerShop = false;
  // The first factory built with stock and the harvester on its pad
  // (`--scene factory-area`, for looking at the factories and their window test).
  bool stageFactoryArea = false;
  // Starts the game with a power-up running and a pickup's offer up.
  bool openPowerUps = false;
  // Shows an offer screen once the scene has started (`--scene gem-popup`,
  // `--scene shop`): "gem-popup" or "shop"; empty, none.
  std::string openOfferScreen;
};

}  // namespace game
