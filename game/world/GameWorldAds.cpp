/*
 * Configures the world's local ad service, then creates the ads system on top of it and the ads
 * manager that the caller keeps.
 */
#include "game/world/GameWorldAds.h"

#include "engine/scene/World.h"
#include "game/ads/LocalAdsKit.h"
#include "game/ads/VantorKitAdsSystem.h"
#include "game/offers/AdsManager.h"

namespace game {

AdsManager* CreateAds(engine::World& world, const GameSettings& settings) {
  auto& kit = world.system<LocalAdsKit>();
  // Configured before the ads system is given the kit, so that system starts with the overrides
  // already applied.
  kit.Configure(WithOverrides(LoadLocalAdsSettings(), settings.adsAvailability,
                              settings.adPlaceholderSeconds));
  world.CreateObject("VantorKitAdsSystem")->AddComponent<VantorKitAdsSystem>(kit);
  return world.CreateObject("AdsManager")->AddComponent<AdsManager>();
}

}  // namespace game
