// The ads as the game scene builds them: the local service's banner on
// screen from the start, removed by the no-ads grant, and the same two ads
// components kept when the scene loads again.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/ads/LocalAdsKit.h"
#include "game/ads/VantorKitAdsSystem.h"
#include "game/core/GameManager.h"
#include "game/offers/AdsManager.h"
#include "game/services/AbTestingManager.h"
#include "game/world/GameScenes.h"

namespace {

class AdsGameSceneTest : public testing::Test {
 protected:
  AdsGameSceneTest() {
    game::AbTestingManager::ResetRunState();
    world.SetStore(std::make_unique<engine::MemoryStore>());
  }
  ~AdsGameSceneTest() override { game::AbTestingManager::ResetRunState(); }

  void Load(const game::GameSettings& settings = {}) {
    game::RegisterGameScenes(world, settings);
    world.scenes().LoadScene(game::kGameScene);
    world.RunFrames(30, 1.0f / 60.0f);
  }
  bool BannerUp() {
    engine::GameObject* banner = world.system<game::LocalAdsKit>().banner();
    return banner && banner->activeInHierarchy();
  }

  engine::ScopedLogCapture log;
  engine::World world;
};

TEST_F(AdsGameSceneTest, TheBannerShowsUntilAdsAreRemovedAndTheAdsOutliveASceneLoad) {
  Load();
  game::AdsManager* ads = game::AdsManager::Instance;
  game::VantorKitAdsSystem* system = game::VantorKitAdsSystem::Instance;
  ASSERT_NE(ads, nullptr);
  ASSERT_NE(system, nullptr);
  EXPECT_TRUE(BannerUp());
  EXPECT_TRUE(system->IsBannerShown());

  world.scenes().LoadScene(game::kGameScene);
  world.RunFrames(30, 1.0f / 60.0f);
  EXPECT_EQ(game::AdsManager::Instance, ads);
  EXPECT_EQ(game::VantorKitAdsSystem::Instance, system);
  EXPECT_TRUE(BannerUp());
  // The grant of the new scene's game manager still reaches the ads.
  game::GameManager::Instance->OnNoAdsPurchased();
  EXPECT_FALSE(BannerUp());
  EXPECT_FALSE(log.Contains("error")) << log.text();
}

TEST_F(AdsGameSceneTest, TheLaunchersAdSettingsReachTheLocalService) {
  game::GameSettings settings;
  settings.adsAvailability = "unavailable";
  settings.adPlaceholderSeconds = 0.5f;
  Load(settings);
  const game::LocalAdsSettings& s = world.system<game::LocalAdsKit>().settings();
  EXPECT_EQ(s.availability, game::AdAvailability::Unavailable);
  EXPECT_FLOAT_EQ(s.placeholderSeconds, 0.5f);
  EXPECT_FALSE(BannerUp());
  EXPECT_TRUE(log.Contains("Ads: no banner available (error 204)")) << log.text();
}

}  // namespace
