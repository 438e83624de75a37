// End to end: a new game played by the bot through the real game scene, level
// after level, through the stick and taps alone: the map's next button, a
// bonus level's intro and end panels and the upgrade screen. What the session
// reported per level must be what the store holds, and a relaunch on that
// store resumes on the platform at the saved level.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/bot/Autoplay.h"
#include "game/bot/GameHarvestView.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/core/ProgressionLevels.h"
#include "game/economy/EconomyManager.h"
#include "game/model/SavedKeys.h"
#include "game/services/AbTestingManager.h"
#include "game/world/GameScenes.h"
#include "game/world/GameWorld.h"

namespace {

using Line = game::AutoplaySession::LevelLine;

// Coarse steps keep the run short under the sanitizers; the game runs its
// physics at whatever step it is given.
constexpr float kFrame = 1.0f / 30.0f;
// The game scene with the smallest shipped levels in every progression
// list, a bonus level third, so that five levels hold one and stay short.
constexpr int kShortGameScene = 41;
constexpr int kBonusLevel = 2;
const game::ProgressionLevels kShortList{{"1", "1", "Bonus1", "1", "1", "1"}};

struct Played {
  std::vector<Line> lines;
  std::vector<size_t> objects;  // the scene's objects as each level ended
  bool finished = false;
};

void LoadGame(engine::World& world) {
  game::RegisterGameScenes(world);
  world.scenes().Register(kShortGameScene, "Game", {[](engine::World& w) {
                            game::GameManager* gm = game::BuildGameWorld(w, {});
                            auto& lists = gm->GetLevelController()->progressions;
                            lists.assign(lists.size(), kShortList);
                          }});
  world.scenes().LoadScene(kShortGameScene);
  world.Step(kFrame);
  world.Step(kFrame);
}

Played Play(engine::World& world, int levels, float maxSeconds) {
  game::AutoplaySession session(levels);
  Played run;
  for (int i = 0; i < static_cast<int>(maxSeconds / kFrame); ++i) {
    world.Step(kFrame);
    bool going = session.AfterFrame(world);
    if (session.lines().size() > run.objects.size()) run.objects.push_back(world.objectCount());
    if (!going) {
      run.finished = true;
      break;
    }
  }
  run.lines = session.lines();
  return run;
}

class LevelLoopEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override { game::AbTestingManager::ResetRunState(); }
  void TearDown() override { game::AbTestingManager::ResetRunState(); }
};

TEST_F(LevelLoopEndToEnd, ANewGameThroughFiveLevelsWithABonusAddsUpAndResumes) {
  auto saved = std::make_unique<engine::MemoryStore>();
  {
    engine::World world(11);
    world.SetStore(std::make_unique<engine::MemoryStore>());
    LoadGame(world);
    Played run = Play(world, 5, 1500.0f);
    ASSERT_TRUE(run.finished) << run.lines.size() << " levels completed";
    ASSERT_EQ(run.lines.size(), 5u);

    int bonuses = 0;
    for (size_t i = 0; i < run.lines.size(); ++i) {
      const Line& line = run.lines[i];
      SCOPED_TRACE(line.Text());
      EXPECT_EQ(line.level, static_cast<int>(i));
      EXPECT_EQ(line.bonus, line.level == kBonusLevel);
      bonuses += line.bonus ? 1 : 0;
      EXPECT_GT(line.pieces, 0);
      EXPECT_GT(line.seconds, 0.0f);
      if (i > 0) {
        // Upgrades are never lost.
        EXPECT_GE(line.speed, run.lines[i - 1].speed);
        EXPECT_GE(line.capacity, run.lines[i - 1].capacity);
      }
    }
    EXPECT_EQ(bonuses, 1);
    // Levels 1, 3 and 4 are the same field: what a level leaves behind (loose
    // bundles, a bonus level's cart) must not pile up from one to the next.
    ASSERT_EQ(run.objects.size(), 5u);
    for (size_t i : {3u, 4u}) EXPECT_LE(run.objects[i], run.objects[1] + run.objects[1] / 20) << i;
    // The bot bought storage and truck speed on the way.
    EXPECT_GT(run.lines.back().capacity, run.lines.front().capacity);
    EXPECT_GT(run.lines.back().speed, run.lines.front().speed);

    engine::KeyValueStore& store = world.store();
    EXPECT_EQ(game::Saved<int>(store, game::keys::kLevel).Get(), 5);
    EXPECT_EQ(game::Saved<int>(store, game::keys::kLevelExcludingBonus).Get(), 5 - bonuses);
    EXPECT_EQ(game::Saved<int>(store, game::keys::kCoins).Get(), run.lines.back().coins);
    // The balances as the game reads them off the store.
    EXPECT_EQ(game::EconomyManager::instance->Gems(), run.lines.back().gems);
    world.SendApplicationQuit();
    saved = std::make_unique<engine::MemoryStore>(dynamic_cast<engine::MemoryStore&>(store));
  }

  game::AbTestingManager::ResetRunState();
  const int coins = saved->GetInt(std::string(game::keys::kCoins.name));
  engine::World relaunched(12);
  relaunched.SetStore(std::move(saved));
  LoadGame(relaunched);
  game::GameHarvestView view(relaunched);
  game::GameManager* gm = game::GameManager::Instance;
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(view.Level(), 5);
  EXPECT_EQ(gm->Level(), 5);
  EXPECT_EQ(gm->LevelNumberExcludingBonus(), 4);
  EXPECT_EQ(view.Coins(), coins);
  EXPECT_FALSE(view.BonusLevel());
  EXPECT_GT(view.StandingPieceCount(), 0);
  std::optional<game::GroundRect> platform = view.Platform();
  ASSERT_TRUE(platform.has_value());
  EXPECT_TRUE(platform->Contains(view.HarvesterPosition()));
  EXPECT_TRUE(gm->HarvesterOnPlatform());
}

}  // namespace
