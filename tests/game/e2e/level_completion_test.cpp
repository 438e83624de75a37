// The bot finishes every shipped level, each started from the store it has
// at that level's start in a game played from the beginning (the upgrades it
// bought, its balances, the counters), through the real game scene and the
// player's controls alone. A level no player could finish fails here.
// Long: these run under the "levels" label, outside the default test run.
#include <gtest/gtest.h>

#include <cmath>

#include "game/bot/Autoplay.h"
#include "game/bot/GameHarvestView.h"
#include "game/core/GameManager.h"
#include "game/core/LevelData.h"
#include "game/harvester/GrassCutter.h"
#include "game/model/SavedKeys.h"
#include "game/ui/hud/GamePlayUIPanel.h"
#include "support/LevelStarts.h"

namespace {

// Coarse steps keep the runs short under the sanitizers; the game runs its
// physics at whatever step it is given.
constexpr float kFrame = 1.0f / 30.0f;
// Game seconds: well over the longest level's time in a played game.
constexpr float kMaxSeconds = 2400.0f;

class LevelCompletion : public testing::TestWithParam<size_t> {};

TEST_P(LevelCompletion, TheBotFinishesTheLevelFromItsStart) {
  size_t level = GetParam();
  test::GameAtLevelStart game(level);
  engine::World& world = game.world;
  game::AutoplaySession session(1);
  bool finished = false;
  int total = 0;
  for (int i = 0; i < static_cast<int>(kMaxSeconds / kFrame) && !finished; ++i) {
    world.Step(kFrame);
    finished = !session.AfterFrame(world);
    if (game::GameManager* gm = game::GameManager::Instance)
      if (game::LevelData* data = gm->GetCurrLevelData(); data && total == 0)
        total = data->totalMeshInField;
  }
  ASSERT_TRUE(finished) << "level " << level << " not completed in " << kMaxSeconds
                        << " s: " << session.Summary();
  ASSERT_EQ(session.lines().size(), 1u);
  const game::AutoplaySession::LevelLine& line = session.lines().front();
  SCOPED_TRACE(line.Text());
  EXPECT_EQ(line.level, static_cast<int>(level));
  EXPECT_EQ(line.bonus, game::ProgressionLevels::IsBonusName(test::DefaultProgression()[level]));
  EXPECT_EQ(game::Saved<int>(world.store(), game::keys::kLevel).Get(), static_cast<int>(level) + 1);
  // A field is left once its first star is earned; a bonus level when its
  // time is up, after some of it was cut.
  double firstStar =
      std::ceil(game::GamePlayUIPanel::kFirstStarFill * game::GrassCutter::kMasteryShare * total);
  EXPECT_GE(line.pieces, line.bonus ? 1.0 : firstStar);
  RecordProperty("game_seconds", static_cast<int>(line.seconds));
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelCompletion,
                         testing::Range<size_t>(0, test::DefaultProgression().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                           return test::LevelCaseName(info.param);
                         });

}  // namespace
