// End to end: from a new game the bot plays 8 levels through the stick and
// taps alone, picking up field gems, answering every gem popup and visiting
// the shop. The gems in the store are the starting 10, plus what the gem
// flights landed and what was credited at once, less what SubtractGems
// took, each counted where it happened rather than read off the balance.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/bot/Autoplay.h"
#include "game/bot/HarvestBot.h"
#include "game/core/GameManager.h"
#include "game/world/GameScenes.h"
#include "game/model/SavedKeys.h"
#include "game/economy/EconomyManager.h"
#include "game/gems/GemSpawnSystem.h"
#include "game/services/AbTestingManager.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr int kLevels = 8;
constexpr float kMostSeconds = 1800.0f;

TEST(GemsEndToEnd, EightLevelsFromANewGameAccountForEveryGem) {
  game::AbTestingManager::ResetRunState();
  engine::World world(11);
  world.SetStore(std::make_unique<engine::MemoryStore>());
  game::RegisterGameScenes(world);
  world.scenes().LoadScene(game::kGameScene);
  world.Step(kFrame);
  world.Step(kFrame);
  game::GameManager* gm = game::GameManager::Instance;
  ASSERT_NE(gm, nullptr);
  game::GemSpawnSystem* gems = gm->gemSpawnSystem.get();
  ASSERT_NE(gems, nullptr);

  int64_t bought = 0;  // gems of gem bundles and packs, if any were granted
  game::AutoplaySession session(kLevels);
  int frames = 0;
  for (; frames < static_cast<int>(kMostSeconds / kFrame); ++frames) {
    world.Step(kFrame);
    if (!session.AfterFrame(world)) break;
  }
  ASSERT_GE(static_cast<int>(session.lines().size()), kLevels) << session.Summary();
  world.SendApplicationQuit();
  session.Finish();

  game::EconomyManager* economy = game::EconomyManager::instance;
  ASSERT_NE(economy, nullptr);
  int stored = world.store().GetInt(std::string(game::keys::kGems.name), -1);
  int64_t credited = gems->gemsLanded + gems->gemsCreditedAtOnce + bought;
  EXPECT_EQ(stored, 10 + credited - economy->gemsSubtractedInSession) << session.Summary();
  EXPECT_GT(gems->gemsLanded, 0) << "gems flew into the counter";
  EXPECT_GT(session.bot()->gemPopupsAnswered(), 0);
  EXPECT_GT(session.bot()->shopVisits(), 0);
  EXPECT_EQ(session.totals().gemsEarned, credited);
  EXPECT_EQ(session.totals().gemsSpent, economy->gemsSubtractedInSession);
  EXPECT_NE(session.Summary().find("gems: " + std::to_string(credited) + " earned, "),
            std::string::npos)
      << session.Summary();
}

}  // namespace
