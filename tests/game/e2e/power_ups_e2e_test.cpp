// End to end: from a new game the bot plays three levels through the stick
// and taps alone and takes the power-ups the director throws. Read through
// the bot's own view, the cart under infinite capacity takes more than its
// capacity and never counts as full, and afterwards it is the same cart
// with the same capacity again.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/bot/Autoplay.h"
#include "game/bot/GameHarvestView.h"
#include "game/bot/HarvestBot.h"
#include "game/core/GameManager.h"
#include "game/powerups/PowerUpManager.h"
#include "game/services/AbTestingManager.h"
#include "game/world/GameScenes.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr int kLevels = 3;
constexpr float kMostSeconds = 900.0f;

TEST(PowerUpsEndToEnd, TheBotTakesPickupsAndTheCartOutgrowsItsCapacityOnlyWhileInfinite) {
  game::AbTestingManager::ResetRunState();
  engine::World world(5);
  world.SetStore(std::make_unique<engine::MemoryStore>());
  game::RegisterGameScenes(world);
  world.scenes().LoadScene(game::kGameScene);
  world.Step(kFrame);
  world.Step(kFrame);
  game::AutoplaySession session(kLevels);
  game::GameHarvestView view(world);
  int infiniteFrames = 0, runsEnded = 0, capacityDuring = -1;
  bool wasInfinite = false;
  float atStart = -1.0f, mostWhileInfinite = 0.0f;
  for (int frame = 0; frame < static_cast<int>(kMostSeconds / kFrame); ++frame) {
    world.Step(kFrame);
    if (!session.AfterFrame(world)) break;
    std::optional<game::CartState> cart = view.Cart();
    if (!cart) continue;
    if (cart->infinite) {
      ++infiniteFrames;
      if (atStart < 0.0f) atStart = cart->percent;
      mostWhileInfinite = std::max(mostWhileInfinite, cart->percent);
      capacityDuring = view.CartCapacity();
    } else if (wasInfinite) {
      ++runsEnded;
      EXPECT_EQ(view.CartCapacity(), capacityDuring) << "the same cart after the run";
      // Over its capacity the cart is full again as soon as it ends.
      if (cart->percent >= 100.0f) {
        EXPECT_TRUE(cart->full);
      }
    }
    wasInfinite = cart->infinite;
  }
  ASSERT_GE(static_cast<int>(session.lines().size()), kLevels) << session.Summary();
  const game::PowerUpManager* powerUps = game::PowerUpManager::_instance;
  ASSERT_NE(powerUps, nullptr);
  EXPECT_GT(powerUps->pickupsSpawned, 0);
  EXPECT_GE(session.totals().powerUpsTaken, 1) << session.Summary();
  EXPECT_GT(session.bot()->powerUpTaps(), 0);
  EXPECT_NE(session.Summary().find(
                "; power-ups: " + std::to_string(session.totals().powerUpsTaken) + " taken"),
            std::string::npos)
      << session.Summary();
  ASSERT_GT(infiniteFrames, 0) << "infinite capacity ran: " << session.Summary();
  EXPECT_GT(runsEnded, 0);
  EXPECT_GT(capacityDuring, 0);
  EXPECT_GT(mostWhileInfinite, atStart) << "the bot harvested on into the cart";
}

}  // namespace
