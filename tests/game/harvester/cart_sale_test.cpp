// Selling the cart and the coin flights: timing, batches, leaving mid-sale,
// the bonus sale, and that no coin is lost whatever stops a flight.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numeric>
#include <string>

#include "engine/scene/World.h"
#include "game/harvester/CartFixture.h"
#include "game/harvester/HayBundle.h"
#include "game/hub/UIManager.h"
#include "game/model/SavedKeys.h"
#include "support/ParamName.h"

namespace test {
namespace {

using Crop = game::GameEnums::CropType;
using game::PlayerController;

class CartSaleTest : public CartFixture {};

int Sum(const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); }

TEST_F(CartSaleTest, BatchSizeFollowsTheCartValue) {
  struct Case {
    int64_t value;
    int batch;
  } cases[] = {{0, 35}, {699, 35}, {700, 100}, {1999, 100}, {2000, 66}, {6000, 200}};
  for (const Case& c : cases)
    EXPECT_EQ(PlayerController::CoinBatchSize(c.value), c.batch) << c.value;
}

// Carts of 699, 700 and 6000 coins, sold item by item.
struct SaleCase {
  int tomatoes;
  int reward;
  int carrotReward;
  int batch;
};

class SaleBatchTest : public CartFixture, public ::testing::WithParamInterface<SaleCase> {};

TEST_P(SaleBatchTest, ASaleRunsItemByItemAndPaysInBatches) {
  const SaleCase& c = GetParam();
  Build(1);
  economy->cropsEconomies = {{Crop::Tomatoes, c.reward}, {Crop::Carrots, c.carrotReward}};
  for (int i = 0; i < c.tomatoes; ++i) Vegetable(Crop::Tomatoes);
  Vegetable(Crop::Carrots);
  int value = c.tomatoes * c.reward + c.carrotReward;
  int items = c.tomatoes + 1;
  int start = Coins();
  int emptied = 0;
  int sub = PlayerController::OnCartEmptied.Subscribe([&] { ++emptied; });

  player->ShiftHarvestToStore(pile);
  EXPECT_EQ(emptied, 1);
  EXPECT_EQ(player->spawnCoinsAfterSellingAmount, c.batch);
  float duration = 2.0f * player->GetTrunkCapacityFilled() / 100.0f;
  EXPECT_FLOAT_EQ(player->CheckIfItNeedsToEmptyHarvester().second, duration);
  // Frame by frame: the items are shorter than a frame, so one leaves a frame.
  Frame(3);
  EXPECT_GE(player->ItemsInCart(), static_cast<size_t>(items - 3));
  EXPECT_LT(player->ItemsInCart(), static_cast<size_t>(items));
  Seconds(duration + 5.0f);
  PlayerController::OnCartEmptied.Unsubscribe(sub);

  EXPECT_EQ(player->ItemsInCart(), 0u);
  EXPECT_EQ(player->GetTrunkCapacityFilled(), 0);
  EXPECT_EQ(player->ItemsSoldSinceLevelStart(), items);
  EXPECT_EQ(pile->transform().childCount(), static_cast<size_t>(items));
  EXPECT_FALSE(player->IsSelling());
  EXPECT_EQ(Coins() - start, value);
  EXPECT_EQ(Sum(credits), value);
  // Every coin but the last carries at least a batch.
  for (size_t i = 0; i + 1 < credits.size(); ++i) EXPECT_GE(credits[i], c.batch) << i;
  EXPECT_EQ(store->GetInt("moveToUpgradeShop", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Values, SaleBatchTest,
                         ::testing::Values(SaleCase{23, 30, 9, 35},      // 699
                                           SaleCase{23, 30, 10, 100},    // 700
                                           SaleCase{33, 181, 27, 200}),  // 6000
                         [](const testing::TestParamInfo<SaleCase>& info) {
                           const SaleCase& c = info.param;
                           return std::to_string(c.tomatoes) + "_tomatoes_at_" +
                                  std::to_string(c.reward) + "_carrots_at_" +
                                  std::to_string(c.carrotReward);
                         });

TEST_F(CartSaleTest, TheFloatingTotalIsWhatThePlayerGets) {
  Build(1);
  gm->sellingFactor = 1.3f;
  Bundles(10);  // 70 coins of crops
  std::vector<int> texts;
  game::UIManager::instance->triggerFadingCoinText.Subscribe([&](int t) { texts.push_back(t); });
  int start = Coins();
  SellAll();
  EXPECT_EQ(Coins() - start, 91);  // 70 x 1.3, no coin lost to rounding
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], 91);
}

TEST_F(CartSaleTest, LeavingMidSaleKeepsTheRestAndPaysWhatWasSold) {
  Build(1);
  Bundles(10);
  int start = Coins();
  player->ShiftHarvestToStore(pile);
  // The sale lasts 1 s (50 of 100 units): 0.1 s per bundle.
  Seconds(0.35f);
  player->StopShiftToStore(pile);
  EXPECT_FALSE(player->IsSelling());
  Seconds(6.0f);
  size_t left = player->ItemsInCart();
  EXPECT_GE(left, 5u);
  EXPECT_LE(left, 7u);
  int sold = 10 - static_cast<int>(left);
  EXPECT_EQ(Coins() - start, sold * kWheat);
  EXPECT_EQ(player->GetTrunkCapacityFilled(), static_cast<int>(left) * 5);
  // The next visit sells the rest.
  SellAll();
  EXPECT_EQ(Coins() - start, 10 * kWheat);
}

// Out of the selling point and back in, at moments around the item being
// moved: each item is paid once and lands once on the pile.
TEST_F(CartSaleTest, LeavingAndComingBackNeverPaysAnItemTwice) {
  // Two bundles: 0.1 s per item. Back within the first item, within the
  // second, after the sale stopped, and twice within one item.
  const std::vector<std::vector<float>> visits = {
      {0.02f, 0.02f}, {0.12f, 0.03f}, {0.05f, 0.5f}, {0.02f, 0.01f, 0.02f, 0.01f}};
  Build(1);
  for (const std::vector<float>& waits : visits) {
    Bundles(2);
    int start = Coins();
    size_t piled = pile->transform().childCount();
    int emptied = 0;
    int sub = PlayerController::OnCartEmptied.Subscribe([&] { ++emptied; });
    player->ShiftHarvestToStore(pile);
    for (size_t i = 0; i < waits.size(); i += 2) {
      Seconds(waits[i]);
      player->StopShiftToStore(pile);
      Seconds(waits[i + 1]);
      player->ShiftHarvestToStore(pile);
    }
    Seconds(6.0f);
    PlayerController::OnCartEmptied.Unsubscribe(sub);
    EXPECT_EQ(player->ItemsInCart(), 0u) << waits[0];
    EXPECT_EQ(Coins() - start, 2 * kWheat) << waits[0];
    EXPECT_EQ(pile->transform().childCount() - piled, 2u) << waits[0];
    EXPECT_EQ(player->GetTrunkCapacityFilled(), 0) << waits[0];
    EXPECT_LE(emptied, 2) << waits[0];
    EXPECT_FALSE(player->IsSelling());
  }
}

TEST_F(CartSaleTest, TheBonusSaleStreamsItsRewardAndEndsTheSale) {
  Saved("LevelExcludingBonus", 2);
  Build(2);  // the bonus level of the list
  ASSERT_TRUE(gm->IsBonusLevel());
  Bundles(5);
  ASSERT_EQ(player->ItemsInCart(), 5u);
  EXPECT_EQ(player->GetTrunkCapacityFilled(), 0);  // bundles ride free here
  float m = gm->GetBonusRewardAfterMultiplier();
  int start = Coins();
  bool done = false;
  // Standing in the selling point when the level ends: two sales asked for,
  // the cart paid once.
  player->ShiftHarvestToStore(pile);
  player->SellBonusCrops([&] { done = true; });
  Seconds(4.0f);
  EXPECT_TRUE(done);
  EXPECT_EQ(player->ItemsInCart(), 0u);
  EXPECT_EQ(Coins() - start, static_cast<int>(m * 5.0f));
  // The sold bundles are gone, not kept hidden on the harvester level after level.
  EXPECT_TRUE(world.FindObjectsOfType<game::HayBundle>(true).empty());
  // Still standing in the selling point, the next level's first sale runs.
  EXPECT_FALSE(player->IsSelling());
}

TEST_F(CartSaleTest, AStreamAddsUpToItsAmount) {
  Build(1);
  struct Case {
    int count;
    int amount;
  } cases[] = {{7, 1000}, {2, 301}, {3, 2}};
  for (const Case& c : cases) {
    credits.clear();
    flights->StartSpawnFactoryCoins(0.05f, c.count, c.amount, engine::Vec3(200, 300, 0));
    Seconds(3.0f);
    EXPECT_EQ(Sum(credits), c.amount) << c.amount;
    EXPECT_EQ(flights->ValueInFlight(), 0);
  }
  // Mastery coins are whole shares: 5 coins of 1001 pay 200 each.
  credits.clear();
  flights->SpawnMasteryCoins(5, engine::Vec3(100, 100, 0), 1001);
  Seconds(6.0f);
  EXPECT_EQ(credits, std::vector<int>(5, 200));
}

// What can stop coins in the air: each must leave the balance exactly as if
// they had landed.
enum class Stop {
  LevelChange,
  AllTweensCancelled,
  Pause,
  Quit,
  ManagerDestroyed,
  ManagerDisabled,
  CoinsDestroyed,
  CartDisabled
};

class NoCoinLostTest : public CartFixture, public ::testing::WithParamInterface<Stop> {
 protected:
  void Apply(Stop stop) {
    switch (stop) {
      case Stop::LevelChange:
        gm->StartTask(gm->LoadNewLevel(0.0f));
        break;
      case Stop::AllTweensCancelled:
        engine::Tween::Of(world).CancelAll();
        break;
      case Stop::Pause:
        world.SendApplicationPause(true);
        break;
      case Stop::Quit:
        world.SendApplicationQuit();
        break;
      case Stop::ManagerDestroyed:
        world.Destroy(&flights->gameObject());
        break;
      case Stop::ManagerDisabled:
        flights->SetEnabled(false);
        break;
      case Stop::CoinsDestroyed:
        for (engine::Transform* coin : flights->coinsParent->transform().children())
          world.Destroy(&coin->gameObject());
        break;
      case Stop::CartDisabled:
        player->SetEnabled(false);
        break;
    }
  }
};

TEST_P(NoCoinLostTest, TheSaleIsPaidInFull) {
  Build(1);
  gm->sellingFactor = 1.5f;
  economy->cropsEconomies = {{Crop::Wheat, 50}};  // a coin per bundle
  Bundles(12);
  int start = Coins();
  player->ShiftHarvestToStore(pile);
  Seconds(0.5f);
  ASSERT_GT(flights->ValueInFlight(), 0);
  Apply(GetParam());
  Seconds(8.0f);
  int sold = 12 - static_cast<int>(player->ItemsInCart());
  EXPECT_GT(sold, 0);
  EXPECT_EQ(Coins() - start, static_cast<int>(std::floor(sold * 50 * 1.5)));
}

INSTANTIATE_TEST_SUITE_P(Stops, NoCoinLostTest,
                         ::testing::Values(Stop::LevelChange, Stop::AllTweensCancelled, Stop::Pause,
                                           Stop::Quit, Stop::ManagerDestroyed,
                                           Stop::ManagerDisabled, Stop::CoinsDestroyed,
                                           Stop::CartDisabled),
                         [](const testing::TestParamInfo<Stop>& info) {
                           switch (info.param) {
                             case Stop::LevelChange:
                               return std::string("level_change");
                             case Stop::AllTweensCancelled:
                               return std::string("all_tweens_cancelled");
                             case Stop::Pause:
                               return std::string("pause");
                             case Stop::Quit:
                               return std::string("quit");
                             case Stop::ManagerDestroyed:
                               return std::string("manager_destroyed");
                             case Stop::ManagerDisabled:
                               return std::string("manager_disabled");
                             case Stop::CoinsDestroyed:
                               return std::string("coins_destroyed");
                             case Stop::CartDisabled:
                               return std::string("cart_disabled");
                           }
                           return std::to_string(info.index);
                         });

TEST_F(CartSaleTest, CoinsOwedWhenTheSceneEndsReachTheSavedBalance) {
  Build(1);
  Bundles(12);
  int start = Coins();
  player->ShiftHarvestToStore(pile);
  Seconds(0.65f);
  ASSERT_GT(flights->ValueInFlight(), 0);
  // The economy goes first, as it was created first.
  world.Destroy(&economy->gameObject());
  Frame();
  int sold = 12 - static_cast<int>(player->ItemsInCart());
  world.Destroy(&flights->gameObject());
  world.Destroy(harvester);
  Frame();
  EXPECT_EQ(store->GetInt("coins", 0) - start, sold * kWheat);
}

}  // namespace
}  // namespace test
