// Coins of a coin bundle bought in the shop screen of the real game scene
// reach the balance when the screen closes; a run that ends with the screen
// still open (killed, paused then killed, or quit) keeps the gem price paid,
// and the next run pays the coins, once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include "engine/scene/World.h"
#include "engine/store/TextStore.h"
#include "game/core/GameManager.h"
#include "game/economy/EconomyManager.h"
#include "game/model/SavedKeys.h"
#include "game/offers/IAPManager.h"
#include "game/services/AbTestingManager.h"
#include "game/world/GameScenes.h"
#include "store/FakeTextStorage.h"

namespace {

using game::EconomyManager;
using game::GameEnums::IAPScreenMode;

constexpr int kGems = 500;

struct EndCase {
  const char* name;
  // What happens to the run before the process dies.
  std::function<void(engine::World&)> end;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class ShopBundleCoinsTest : public testing::TestWithParam<EndCase> {
 protected:
  ShopBundleCoinsTest() { game::AbTestingManager::ResetRunState(); }
  ~ShopBundleCoinsTest() override { game::AbTestingManager::ResetRunState(); }

  // A run of the app on what the disk holds now.
  std::unique_ptr<engine::World> Launch() {
    game::AbTestingManager::ResetRunState();
    auto world = std::make_unique<engine::World>(2);
    world->SetStore(
        std::make_unique<engine::TextStore>(std::make_unique<engine::FakeTextStorage>(disk), "h/"));
    game::RegisterGameScenes(*world);
    world->scenes().LoadScene(game::kGameScene);
    world->RunFrames(3);
    return world;
  }
  // Only what was saved survives: the disk as it is now, whatever the
  // teardown of the world writes afterwards.
  void Kill(std::unique_ptr<engine::World> world) {
    engine::FakeStorageState atDeath = disk;
    world.reset();
    disk = atDeath;
  }

  engine::FakeStorageState disk;
};

TEST_P(ShopBundleCoinsTest, CoinsPaidForWithTheShopOpenAreNeverLost) {
  auto first = Launch();
  EconomyManager* economy = EconomyManager::instance;
  economy->SetGems(kGems);
  const int coins = economy->Coins();
  game::IAPManager& iap = *game::IAPManager::instance;
  const int reward = iap.rewardForFirstCoinBundle;
  const int price = iap.gemsRequiredToBuyFirstCoinBundle;
  ASSERT_GT(reward, 0);
  ASSERT_LE(price, kGems);

  game::GameManager::Instance->ToggleIAPPanel(true, IAPScreenMode::Default);
  game::GameManager::Instance->OnCoinsFirstBundlePurchased();
  first->RunFrames(2);
  EXPECT_EQ(economy->Coins(), coins) << "paid when the screen closes";
  EXPECT_EQ(economy->Gems(), kGems - price);
  GetParam().end(*first);
  Kill(std::move(first));

  auto second = Launch();
  economy = EconomyManager::instance;
  EXPECT_EQ(economy->Coins(), coins + reward);
  EXPECT_EQ(economy->Gems(), kGems - price);
  game::GameManager::Instance->ToggleIAPPanel(true, IAPScreenMode::Default);
  game::GameManager::Instance->ToggleIAPPanel(false, IAPScreenMode::None);
  EXPECT_EQ(economy->Coins(), coins + reward) << "paid once";
  Kill(std::move(second));

  auto third = Launch();
  EXPECT_EQ(EconomyManager::instance->Coins(), coins + reward)
      << "paid once, also after another run";
}

INSTANTIATE_TEST_SUITE_P(Ends, ShopBundleCoinsTest,
                         testing::Values(EndCase{"killed", [](engine::World&) {}},
                                         EndCase{"paused_then_killed",
                                                 [](engine::World& w) {
                                                   w.SendApplicationPause(true);
                                                   w.SendApplicationFocus(false);
                                                 }},
                                         EndCase{"quit",
                                                 [](engine::World& w) {
                                                   w.SendApplicationFocus(false);
                                                   w.SendApplicationQuit();
                                                   w.store().Save();
                                                 }}),
                         [](const testing::TestParamInfo<EndCase>& info) {
                           return info.param.name;
                         });

}  // namespace
