// The two ads components on a hand-driven kit, beside a headless game core
// (game manager, level controller, offer manager), so that level starts and
// the no-ads grant come from the game's own code. Long waits step 0.25 s
// frames of game time.
#pragma once

#include "ScriptedAdsKit.h"
#include "game/ads/VantorKitAdsSystem.h"
#include "game/core/GameCoreFixture.h"
#include "game/offers/AdsManager.h"

namespace test {

// Outlives the world, which the game core fixture owns.
struct ScriptedKitHolder {
  ScriptedAdsKit adKit;
};

class AdsFixture : public ScriptedKitHolder, public GameCoreFixture {
 protected:
  void LaunchAds(int level = 2, int adMode = 2) {
    game::AbTestingManager::AbConfig.ab_ads_placement = adMode;
    Saved("Level", level);
    Saved("LevelExcludingBonus", level);
    Launch({{NumberedLevels(8)}});
    // After the managers, as the game scene makes them.
    system =
        world.CreateObject("VantorKitAdsSystem")->AddComponent<game::VantorKitAdsSystem>(adKit);
    ads = world.CreateObject("AdsManager")->AddComponent<game::AdsManager>();
    Frame();
  }

  void Wait(float seconds) { world.RunFrames(static_cast<int>(seconds / 0.25f + 0.5f), 0.25f); }

  // The clocks as after 181 s of play, past the default start time and
  // interstitial gap (the rewarded gap is at 500 until a rewarded request).
  void PastTheStartTime() {
    system->interstitialStartTimer = 181.0f;
    system->currentInterstitialTimer = 181.0f;
  }

  game::VantorKitAdsSystem* system = nullptr;
  game::AdsManager* ads = nullptr;
};

}  // namespace test
