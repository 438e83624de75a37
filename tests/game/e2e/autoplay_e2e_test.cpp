// End to end: the bot plays two minutes of game time on a saved game at
// level 1, through the stick and taps alone. Every coin in the saved balance
// comes from a start balance or a sale (or a mastery star) less what the
// upgrades cost, and every piece that left the field was counted for mastery.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/bot/Autoplay.h"
#include "game/bot/GameHarvestView.h"
#include "game/core/GameManager.h"
#include "game/economy/EconomyManager.h"
#include "game/harvester/PlayerController.h"
#include "game/mastery/MasteryManager.h"
#include "game/model/SavedKeys.h"
#include "game/services/AbTestingManager.h"
#include "game/world/GameScenes.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kStartCoins = 1000;

TEST(AutoplayEndToEnd, ARunOfPlayAddsUpInTheStore) {
  game::AbTestingManager::ResetRunState();
  engine::World world(5);
  world.SetStore(std::make_unique<engine::MemoryStore>());
  engine::KeyValueStore& store = world.store();
  game::Saved<int>(store, game::keys::kLevel).Set(1);
  game::Saved<int>(store, game::keys::kLevelExcludingBonus).Set(1);
  game::Saved<int>(store, game::keys::kCoins).Set(kStartCoins);
  game::Saved<int>(store, game::keys::kCoinsLevelStart).Set(kStartCoins);
  game::RegisterGameScenes(world);
  world.scenes().LoadScene(game::kGameScene);
  world.Step(kFrame);
  world.Step(kFrame);
  game::GameManager* gm = game::GameManager::Instance;
  ASSERT_NE(gm, nullptr);
  game::GameHarvestView view(world);
  const int standing = view.StandingPieceCount();
  ASSERT_GT(standing, 0);

  int starCoins = 0;
  if (game::MasteryManager* mastery = game::MasteryManager::instance)
    mastery->secondStarReached.Subscribe(
        [&] { starCoins += game::EconomyManager::instance->coinsOnSecondStarAchieved; });

  game::AutoplaySession session;
  // Short of the time the bot needs to finish the level, since the sale
  // counters restart with the next one.
  for (int i = 0; i < static_cast<int>(90.0f / kFrame); ++i) {
    world.Step(kFrame);
    session.AfterFrame(world);
  }
  // Quitting settles the coins still flying to the counter, as the app does.
  world.SendApplicationFocus(false);
  world.SendApplicationQuit();
  session.Finish();

  auto* player = gm->GetPlayerController()->GetComponent<game::PlayerController>();
  ASSERT_NE(player, nullptr);
  ASSERT_EQ(view.Level(), 1) << "the level changed; the sale counters restarted";
  const int64_t sales = player->CoinsEarnedBySales();
  const int spent = game::EconomyManager::instance->CoinsSpentInLevel();
  EXPECT_GT(player->ItemsSoldSinceLevelStart(), 10);
  EXPECT_GT(sales, 0);
  EXPECT_EQ(game::Saved<int>(store, game::keys::kCoins).Get(),
            kStartCoins + sales + starCoins - spent);
  EXPECT_EQ(session.totals().coinsBalance, kStartCoins + sales + starCoins - spent);

  const int cut = standing - view.StandingPieceCount();
  EXPECT_GT(cut, standing / 2);
  EXPECT_EQ(gm->meshCollided, cut);
  EXPECT_EQ(session.totals().piecesCut, cut);
  EXPECT_EQ(session.totals().itemsSold, player->ItemsSoldSinceLevelStart());
  game::AbTestingManager::ResetRunState();
}

}  // namespace
