// The managers the game scene creates first, handed to the rigs that wire
// the rest: while the scene is built in one batch nothing has woken yet, so
// no manager's single instance is set and a search sees nothing.
#pragma once

namespace game {

class AdsManager;
class AnalyticsManager;
class EconomyManager;
class IAPManager;
class MasteryManager;
class PowerUpManager;
class UIManager;

struct SceneManagers {
  EconomyManager* economy = nullptr;
  UIManager* ui = nullptr;
  IAPManager* iap = nullptr;
  MasteryManager* mastery = nullptr;
  AnalyticsManager* analytics = nullptr;
  AdsManager* ads = nullptr;
  PowerUpManager* powerUps = nullptr;
};

}  // namespace game
