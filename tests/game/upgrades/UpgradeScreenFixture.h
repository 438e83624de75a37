// The cart rig with the real upgrade screen (built from the shipped layout)
// under its canvas and the two ads components on a hand-driven kit.
#pragma once

#include <vector>

#include "../ads/ScriptedAdsKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/VantorKitAdsSystem.h"
#include "game/harvester/CartFixture.h"
#include "game/offers/AdsManager.h"
#include "game/ui/upgrade/HarvestUpgradePanelBuilder.h"
#include "game/ui/upgrade/HarvestUpgradePanelUI.h"

namespace test {

// Holds the scripted ads kit in a base of its own. Bases are built in the order they are listed
// and destroyed in reverse, so the kit exists before the cart rig and is still alive while the rig
// and the ads component using it are torn down.
struct UpgradeAdKit {
  ScriptedAdsKit adKit;
};

// UpgradeAdKit must stay the first base, ahead of CartFixture, for that lifetime to hold.
class UpgradeScreenFixture : public UpgradeAdKit, public CartFixture {
 protected:
  using Type = game::GameEnums::UpgradeType;
  static constexpr Type kCutterLines[] = {Type::RotationSpeed, Type::WheelSize,
                                          Type::NumberOfBlades, Type::NumberOfRings};

  // Adds both ads components before building the panel, then replaces the rating hook with a
  // counter and records upgrade events. The closing frame runs before a test touches the panel.
  void BuildScreen(int level = 1) {
    Build(level);
    world.CreateObject("VantorKitAdsSystem")->AddComponent<game::VantorKitAdsSystem>(adKit);
    world.CreateObject("AdsManager")->AddComponent<game::AdsManager>();
    panel = game::BuildHarvestUpgradePanel(world, *canvas, *gm);
    panel->hooks.showRateUs = [this] { ++rateUsPrompts; };
    upgrades->onUpgradeCalled.Subscribe([this](Type t) { upgradeCalls.push_back(t); });
    Frame();
  }

  const game::UpgradeDataHolder& Row(Type type) const {
    for (const game::UpgradeDataHolder& row : panel->upgradesData)
      if (row.type == type) return row;
    throw std::out_of_range("no row");
  }
  // The current level doubles as the index of the next purchase: at level 0 this is entry 0. A
  // line at its cap has no such entry, so don't call it there.
  const game::Upgrade& Next(Type type) {
    return (*economy->GetUpgradeCostData(type))[static_cast<size_t>(upgrades->CurrentLevel(type))];
  }
  void SetCoins(int coins) { economy->SetCoins(coins); }
  bool Shown(const engine::Handle<engine::Button>& b) const { return b->gameObject().activeSelf(); }
  bool BadgeOn() const { return gm->upgradeAvailableBadge->gameObject().activeSelf(); }
  void Open() {
    gm->ShowHarvestUpgradeScreen();
    Frame();
  }
  // Rewarded video for button `index`, watched to the end.
  void WatchVideo(int index) {
    panel->OnRVUpgradeButtonClicked(index);
    adKit.Complete();
    Seconds(0.5f);
  }

  game::HarvestUpgradePanelUI* panel = nullptr;
  std::vector<Type> upgradeCalls;
  int rateUsPrompts = 0;
};

}  // namespace test
