// The running scene's main managers, for code that sits above the scene and
// follows it across scene loads (the autoplay bot, tools, benchmarks). Each
// call finds the managers of the scene loaded now; any may be missing while
// no game scene is up.
#pragma once

namespace game {

class EconomyManager;
class GameManager;
class PowerUpManager;
class UpgradeManager;

struct RunningManagers {
  GameManager* game = nullptr;
  EconomyManager* economy = nullptr;
  UpgradeManager* upgrades = nullptr;
  PowerUpManager* powerUps = nullptr;
};

RunningManagers FindRunningManagers();

}  // namespace game
