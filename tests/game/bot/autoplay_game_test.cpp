// The harvest bot in the real game scene: from a saved game it drives off
// the platform through the link into the field, sweeps it lane by lane on
// the ground, sells a full cart and comes back, the same way for the same
// seed; and the executable's --autoplay run ends with its summary and the
// progress saved.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <regex>
#include <string>

#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/desktop/SqliteStore.h"
#include "game/bot/Autoplay.h"
#include "game/bot/GameHarvestView.h"
#include "game/bot/HarvestBot.h"
#include "game/core/GameManager.h"
#include "game/economy/EconomyManager.h"
#include "game/model/SavedKeys.h"
#include "game/services/AbTestingManager.h"
#include "game/world/GameScenes.h"
#include "store/TempDir.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A whole game run in memory: the real scene, the autoplay session that drives it, and a separate
// view for the test to look through. The store and saved level go in before the scene loads, so
// that the scene starts from them.
class AutoplayGame {
 public:
  explicit AutoplayGame(uint32_t seed) : world(seed) {
    game::AbTestingManager::ResetRunState();
    world.SetStore(std::make_unique<engine::MemoryStore>());
    game::Saved<int>(world.store(), game::keys::kLevel).Set(1);
    game::Saved<int>(world.store(), game::keys::kLevelExcludingBonus).Set(1);
    game::RegisterGameScenes(world);
    world.scenes().LoadScene(game::kGameScene);
  }
  ~AutoplayGame() { game::AbTestingManager::ResetRunState(); }

  // Steps the world, then gives the session its turn, as one frame, and calls watch with the
  // harvester's transform once a GameManager exists. The frame count is rounded down; Play(kFrame,
  // ...) is exactly one frame.
  template <class Watch>
  void Play(float seconds, Watch watch) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      world.Step(kFrame);
      session.AfterFrame(world);
      if (game::GameManager::Instance)
        watch(game::GameManager::Instance->GetPlayerController()->transform());
    }
  }

  engine::World world;
  game::AutoplaySession session;
  // Declared after world, which it reads, so that world is built first and destroyed last.
  game::GameHarvestView view{world};
};

TEST(AutoplayGameTest, SweepsFromThePlatformSellsAFullCartAndComesBack) {
  AutoplayGame g(3);
  float lowest = 1e9f;
  bool offGround = false;
  std::vector<engine::Vec3> trail;
  std::vector<game::Lane> firstPlan;
  bool backAfterSelling = false;
  g.Play(60.0f, [&](const engine::Transform& t) {
    engine::Vec3 p = t.position();
    trail.push_back(p);
    lowest = std::min(lowest, p.y);
    engine::Vec2 at(p.x, p.z);
    bool on = false;
    // An area that is absent counts as no ground. The harvester is on the ground when its centre
    // lies in at least one of the three.
    for (auto area : {g.view.Platform(), g.view.Link(), g.view.Field()})
      on = on || (area && area->Contains(at));
    // Reported only for the first frame off the ground; a long stray would otherwise add a failure
    // for every frame.
    if (!on && !offGround)
      ADD_FAILURE() << "off the ground at " << p.x << ", " << p.z << " after " << trail.size()
                    << " frames";
    offGround = offGround || !on;
    const game::HarvestBot* bot = g.session.bot();
    // Copied while the first plan is still the current one, since the bot may plan again before
    // the minute is over.
    if (bot && bot->plansMade() == 1 && firstPlan.empty()) firstPlan = bot->plan();
    // Latches once true. It needs all three in the same frame: a sale already visited, the bot
    // sweeping, and the harvester inside the field.
    backAfterSelling = backAfterSelling || (bot && bot->salesVisited() > 0 &&
                                            bot->mode() == game::HarvestBot::Mode::Sweeping &&
                                            g.view.Field()->Contains(at));
  });
  EXPECT_FALSE(offGround);
  // The lowest height over the whole run, so a single dip of more than 0.05 fails even if the
  // harvester recovers.
  EXPECT_NEAR(lowest, game::GameManager::kHarvesterY, 0.05f);
  // It began on the platform and drove the first lane end to end.
  EXPECT_NEAR(trail.front().z, game::GameManager::kPlatformZ, 0.01f);
  ASSERT_GE(firstPlan.size(), 4u);
  // For each end of the first lane, takes the closest the trail ever came to it; passing both
  // within 0.6 means the lane was driven along its length.
  for (engine::Vec2 end : {firstPlan[0].from, firstPlan[0].to}) {
    float nearest = 1e9f;
    for (const engine::Vec3& p : trail)
      nearest = std::min(nearest, glm::length(engine::Vec2(p.x, p.z) - end));
    EXPECT_LT(nearest, 0.6f);
  }
  // The cart filled, was sold at the selling point, and the bot went back to
  // the field for more.
  EXPECT_GE(g.session.bot()->salesVisited(), 1);
  EXPECT_GT(g.session.totals().itemsSold.value_or(0), 0);
  EXPECT_TRUE(backAfterSelling);
}

TEST(AutoplayGameTest, TheSameSeedPlaysTheSameGame) {
  // Each pass builds a fresh game with seed 11 and keeps the last position of 15 seconds of play.
  // The comparison is exact, so any difference in the floats counts.
  engine::Vec3 ends[2];
  for (engine::Vec3& end : ends) {
    AutoplayGame g(11);
    g.Play(15.0f, [&](const engine::Transform& t) { end = t.position(); });
  }
  EXPECT_EQ(ends[0], ends[1]);
}

TEST(AutoplayGameTest, TheSummaryAddsUpEarningsPastTheBalanceLimit) {
  AutoplayGame g(3);
  // Half a second of play first, so that the scene has built its economy before the test uses it.
  g.Play(0.5f, [](const engine::Transform&) {});
  game::EconomyManager* economy = game::EconomyManager::instance;
  ASSERT_NE(economy, nullptr);
  // Held in 64 bits because the expected total, about twice the largest int, would overflow an
  // int.
  const int64_t before = economy->Coins();
  const int64_t kMax = std::numeric_limits<int>::max();
  // Earn up to the limit, spend it all, and earn it again.
  for (int round = 0; round < 2; ++round) {
    // The balance stops at the limit, so the first round earns kMax - before and the second,
    // starting from zero, the full kMax. With the last 7 that makes 2 * kMax - before + 7. A frame
    // after each change gives the session a look at the balance both full and empty.
    economy->AddCoins(std::numeric_limits<int>::max());
    g.Play(kFrame, [](const engine::Transform&) {});
    economy->SubtractCoins(std::numeric_limits<int>::max());
    g.Play(kFrame, [](const engine::Transform&) {});
  }
  economy->AddCoins(7);
  g.Play(kFrame, [](const engine::Transform&) {});
  EXPECT_EQ(g.session.totals().coinsEarned, 2 * kMax - before + 7);
  EXPECT_NE(g.session.Summary().find(std::to_string(2 * kMax - before + 7) +
                                     " coins earned, balance 7 coins"),
            std::string::npos)
      << g.session.Summary();
}

struct Launch {
  std::string output;
  int status = -1;
};

// Runs the built executable through the shell, with its error output merged into the same pipe.
// Everything is read before pclose, which waits for the program to end; status stays -1 if the
// pipe could not be opened.
Launch RunHarvester(const std::string& arguments) {
  std::string command = std::string(HARVESTER_BINARY) + " " + arguments + " 2>&1";
  Launch run;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[512];
  while (pipe && fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  run.status = pipe ? pclose(pipe) : -1;
  return run;
}

TEST(AutoplayGameTest, TheHeadlessRunSummarisesAndLeavesTheProgressSaved) {
  engine::TempDir dir;
  {
    // The inner block closes this store before the program opens the same file.
    engine::SqliteStore store(dir.path() + "/progress.db");
    store.SetInt("Level", 1);
    store.SetInt("LevelExcludingBonus", 1);
    store.SetInt("coins", 250);
    store.Save();
  }
  Launch run = RunHarvester("--headless --autoplay --seconds 5 --seed 3 --data-dir " + dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  std::smatch m;
  std::regex line(
      R"(autoplay: (\d+) pieces cut, (.*), (\d+) coins earned, balance (\d+) coins, level (\d+))");
  ASSERT_TRUE(std::regex_search(run.output, m, line)) << run.output;
  engine::SqliteStore store(dir.path() + "/progress.db");
  // The default of -1 cannot match a balance made of digits alone, so a key that was never saved
  // fails here.
  EXPECT_EQ(std::stoi(m[4]), store.GetInt("coins", -1));
  // The saved 250 coins plus the earnings must equal the balance, which holds only if nothing was
  // spent in these five seconds.
  EXPECT_EQ(std::stoi(m[4]), 250 + std::stoi(m[3]));
  EXPECT_EQ(std::stoi(m[5]), store.GetInt("Level", -1));
}

}  // namespace
