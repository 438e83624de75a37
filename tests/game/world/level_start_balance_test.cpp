// The balance a level begins with, in the real game scene: a level that ends
// with a full cart sells it, and the next level's saved start balance holds
// every coin of that sale, also those still flying to the counter when it is
// saved, so that failing the next level takes back nothing earned before it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/core/GameManager.h"
#include "game/economy/EconomyManager.h"
#include "game/harvester/CoinSpawnManager.h"
#include "game/harvester/PlayerController.h"
#include "game/model/SavedKeys.h"
#include "game/services/AbTestingManager.h"
#include "game/world/GameScenes.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kStartCoins = 100;

class LevelStartBalanceTest : public testing::Test {
 protected:
  LevelStartBalanceTest() {
    game::AbTestingManager::ResetRunState();
    world.SetStore(std::make_unique<engine::MemoryStore>());
    game::Saved<int>(world.store(), game::keys::kLevel).Set(1);
    game::Saved<int>(world.store(), game::keys::kLevelExcludingBonus).Set(1);
    game::Saved<int>(world.store(), game::keys::kCoins).Set(kStartCoins);
    game::Saved<int>(world.store(), game::keys::kCoinsLevelStart).Set(kStartCoins);
    game::RegisterGameScenes(world);
    world.scenes().LoadScene(game::kGameScene);
    world.RunFrames(3, kFrame);
  }
  ~LevelStartBalanceTest() override { game::AbTestingManager::ResetRunState(); }

  // Until the next level is in place and the harvester steers again.
  void RunLevelChange() {
    game::GameManager* gm = game::GameManager::Instance;
    for (int i = 0; i < 20 * 60 && gm->isLoadingNextLevel; ++i) world.Step(kFrame);
    ASSERT_FALSE(gm->isLoadingNextLevel);
    world.RunFrames(90, kFrame);
  }
  int StartBalance() { return game::Saved<int>(world.store(), game::keys::kCoinsLevelStart).Get(); }

  engine::World world{3};
};

TEST_F(LevelStartBalanceTest, TheNextLevelBeginsWithEveryCoinOfTheLastSale) {
  game::GameManager* gm = game::GameManager::Instance;
  ASSERT_NE(gm, nullptr);
  auto* player = gm->GetPlayerController()->GetComponent<game::PlayerController>();
  ASSERT_NE(player, nullptr);
  for (int i = 0; i < 12; ++i)
    ASSERT_NE(
        player->CreateBundle(game::GameEnums::CropType::Wheat, engine::Vec3(0.0f, 1.0f, 2.0f)),
        nullptr);
  ASSERT_EQ(player->ItemsInCart(), 12u);

  // As the map's next button does.
  gm->OnLevelSuccess.Raise();
  gm->StartNextLevelThroughMap(true, true);
  bool flyingAtSave = false;
  for (int i = 0; i < 20 * 60 && StartBalance() == kStartCoins; ++i) world.Step(kFrame);
  flyingAtSave = game::CoinSpawnManager::instance->ValueInFlight() > 0;
  RunLevelChange();
  game::EconomyManager* economy = game::EconomyManager::instance;
  const int earned = economy->Coins() - kStartCoins;
  EXPECT_GT(earned, 0) << "the cart was sold";
  EXPECT_TRUE(flyingAtSave)
      << "the case worth testing: coins still flying when the balance is saved";
  EXPECT_EQ(StartBalance(), economy->Coins());

  const int atStart = economy->Coins();
  gm->OnLevelFailed.Raise();
  gm->StartNextLevelThroughMap(false, false);
  RunLevelChange();
  EXPECT_EQ(economy->Coins(), atStart) << "a failed level takes back only what it earned itself";
}

}  // namespace
