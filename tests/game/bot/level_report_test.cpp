// The bot's level report (--level-csv) on the real game scene: a row per
// level whose balances add up from level to level and agree with the store,
// the counters of systems still to come moved by the game state they watch,
// the must-only-rise keys, and the per-level bound that ends a run with an
// unfinished row.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/app/HeadlessApp.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/bot/Autoplay.h"
#include "game/bot/LevelProbe.h"
#include "game/bot/LevelReport.h"
#include "game/bot/RisingKeys.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/core/ProgressionLevels.h"
#include "game/economy/EconomyManager.h"
#include "game/model/SavedKeys.h"
#include "game/powerups/PowerUpManager.h"
#include "game/services/AbTestingManager.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/world/GameScenes.h"
#include "game/world/GameWorld.h"
#include "store/TempDir.h"

namespace {

// Coarse steps keep the runs short under the sanitizers.
constexpr float kFrame = 1.0f / 30.0f;
// The smallest shipped levels, a bonus level third.
constexpr int kShortGameScene = 42;
const game::ProgressionLevels kShortList{{"1", "1", "Bonus1", "1", "1"}};

// Cuts at every comma, with no support for quoting. getline yields nothing after a trailing comma,
// so that last empty cell is added by hand: "a,b," gives "a", "b" and "". Without it, a row ending
// in an empty cell would come out one short of the header.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  std::string cell;
  while (std::getline(in, cell, ',')) cells.push_back(cell);
  if (!line.empty() && line.back() == ',') cells.push_back("");
  return cells;
}

// The CSV as rows of named cells.
struct Table {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;

  static Table Parse(const std::string& text) {
    Table t;
    std::stringstream in(text);
    std::string line;
    std::getline(in, line);
    t.header = Split(line);
    while (std::getline(in, line)) t.rows.push_back(Split(line));
    return t;
  }
  // Looks a cell up by column name, so tests do not depend on column order. An unknown column
  // fails the test and returns a reference to an empty static string, which outlives the call; a
  // row too short for the column throws.
  const std::string& Cell(size_t row, const std::string& column) const {
    for (size_t i = 0; i < header.size(); ++i)
      if (header[i] == column) return rows.at(row).at(i);
    ADD_FAILURE() << "no column " << column;
    static const std::string none;
    return none;
  }
  // Reads only the leading whole number, so "12.5" would give 12; an empty cell throws.
  long Int(size_t row, const std::string& column) const { return std::stol(Cell(row, column)); }
};

class LevelReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::AbTestingManager::ResetRunState();
    world.SetStore(std::make_unique<engine::MemoryStore>());
    game::RegisterGameScenes(world);
    // Registers an extra scene that builds the normal game world and then replaces every
    // progression list with the short one. All of them are replaced, so it does not matter which
    // list the game picks.
    world.scenes().Register(kShortGameScene, "Game", {[](engine::World& w) {
                              game::GameManager* gm = game::BuildGameWorld(w, {});
                              auto& lists = gm->GetLevelController()->progressions;
                              lists.assign(lists.size(), kShortList);
                            }});
    world.scenes().LoadScene(kShortGameScene);
  }
  void TearDown() override { game::AbTestingManager::ResetRunState(); }

  // Runs the autoplay hooks as the headless app does, then its summary.
  std::string Run(const engine::AppOptions& options, float maxSeconds) {
    engine::GameHooks hooks;
    EXPECT_TRUE(game::AddAutoplay(hooks, options));
    // Ends when the hook returns false, as it does once the run is over; maxSeconds is only a
    // ceiling in game time, about 45,000 frames for 1500 seconds. The summary is taken either way.
    for (int i = 0; i < static_cast<int>(maxSeconds / kFrame); ++i) {
      world.Step(kFrame);
      if (!hooks.afterFrame(world)) break;
    }
    return hooks.summary(world);
  }

  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // A fixed seed, so that each run plays the same game.
  engine::World world{5};
  engine::TempDir dir;
};

TEST_F(LevelReportTest, ARowPerLevelAddsUpAndAgreesWithTheStore) {
  engine::AppOptions options;
  options.autoplay = true;
  options.levels = 3;
  options.levelCsv = (std::filesystem::path(dir.path()) / "levels.csv").string();
  Run(options, 1500.0f);

  Table t = Table::Parse(Read(options.levelCsv));
  ASSERT_EQ(t.header, Split(game::LevelRecord::CsvHeader()));
  ASSERT_EQ(t.rows.size(), 3u);
  // The running balance, starting from what a new game is given. Each row's earnings and spending
  // are applied to it and the result must be the row's own balance: from 100, earning 300 and
  // spending 250 must show 150.
  long coins = game::EconomyManager::instance->initialCoins;
  long time = 0;
  long powerUps = 0;
  for (size_t r = 0; r < t.rows.size(); ++r) {
    SCOPED_TRACE(r);
    ASSERT_EQ(t.rows[r].size(), t.header.size());
    // Levels count from zero and none may be skipped or repeated, so the row number is the level;
    // row 2 is the bonus level of the short list.
    EXPECT_EQ(t.Int(r, "level"), static_cast<long>(r));
    EXPECT_EQ(t.Int(r, "bonus"), r == 2 ? 1 : 0);
    EXPECT_EQ(t.Int(r, "completed"), 1);
    EXPECT_GT(t.Int(r, "pieces"), 0);
    EXPECT_GT(std::stod(t.Cell(r, "game_seconds")), 0.0);
    // Every coin in and out is counted, and never below zero.
    coins += t.Int(r, "coins_earned") - t.Int(r, "coins_spent");
    EXPECT_EQ(t.Int(r, "coins"), coins);
    // The low mark is the smallest balance seen during the level, so it can be neither negative
    // nor above the balance at its end.
    EXPECT_GE(t.Int(r, "coins_low"), 0);
    EXPECT_LE(t.Int(r, "coins_low"), t.Int(r, "coins"));
    // Compared in whole seconds, so every row must be at least a second later than the one before,
    // and the first must not read 0.
    EXPECT_GT(static_cast<long>(std::stod(t.Cell(r, "time"))), time);
    time = static_cast<long>(std::stod(t.Cell(r, "time")));
    EXPECT_GT(t.Int(r, "rss_kb"), 0);
    EXPECT_GE(t.Int(r, "peak_rss_kb"), t.Int(r, "rss_kb"));
    EXPECT_EQ(t.Cell(r, "keys_fallen"), "");
    for (const char* none : {"workers", "factory_income", "refuels", "failed_restarts"})
      EXPECT_EQ(t.Int(r, none), 0) << none;
    // Summed over the run, because no single level is required to offer a pickup.
    powerUps += t.Int(r, "power_ups");
  }
  EXPECT_GT(powerUps, 0) << "the bot took the pickups it was offered";
  // The bot sold on the first level and bought upgrades with it.
  EXPECT_GT(t.Int(0, "items_sold"), 0);
  EXPECT_GT(t.Int(0, "coins_spent"), 0);
  engine::KeyValueStore& store = world.store();
  // The store holds only the latest values, so it is compared with the last row, index 2.
  EXPECT_EQ(t.Int(2, "coins"), store.GetInt("coins"));
  EXPECT_EQ(t.Int(2, "upgrade_storage_capacity"),
            store.GetInt(std::string(
                game::UpgradeManager::LevelKey(game::GameEnums::UpgradeType::StorageCapacity))));
  EXPECT_EQ(t.Int(2, "upgrade_tier"), store.GetInt("UpgradeTier"));
  EXPECT_EQ(t.Int(2, "crop_tier"), store.GetInt("CropDifficultyTier"));
}

TEST_F(LevelReportTest, TheBoundEndsTheRunWithTheLevelUnfinished) {
  engine::AppOptions options;
  options.autoplay = true;
  options.levels = 3;
  options.levelSeconds = 20.0;
  options.levelCsv = (std::filesystem::path(dir.path()) / "levels.csv").string();
  // The ceiling of 600 seconds is far above the 20-second level bound, so it is the bound that has
  // to stop the run.
  std::string summary = Run(options, 600.0f);

  EXPECT_NE(summary.find("autoplay: level 0 not completed within 20 s"), std::string::npos)
      << summary;
  Table t = Table::Parse(Read(options.levelCsv));
  // Three levels were asked for, but the run ends at the first one that overruns, and that level
  // still gets its row.
  ASSERT_EQ(t.rows.size(), 1u);
  EXPECT_EQ(t.Int(0, "completed"), 0);
  EXPECT_EQ(t.Int(0, "level"), 0);
  // A tolerance of 0.1 allows three frames of a thirtieth of a second.
  EXPECT_NEAR(std::stod(t.Cell(0, "game_seconds")), 20.0, 0.1);
}

// The fuel, power-up and factory systems are still to come; the counters
// follow the state they will move.
TEST_F(LevelReportTest, TheProbeCountsWhatTheComingSystemsWillMove) {
  // The probe watches from before the first step; ten frames then give the scene time to create
  // its managers.
  game::LevelProbe probe(world);
  for (int i = 0; i < 10; ++i) {
    world.Step(kFrame);
    probe.Observe();
  }
  game::GameManager* gm = game::GameManager::Instance;
  ASSERT_NE(gm, nullptr);
  game::EconomyManager* economy = game::EconomyManager::instance;
  // Take hands over the counts and starts again from zero. The result is dropped here so that
  // nothing from start-up mixes with the counts below.
  probe.Take();

  game::Saved<int>(world.store(), game::keys::kRefuelAttempts).Set(2);
  // Never switched off again in this test, yet counted once: the counter follows the flag turning
  // on, not the frames it stays on.
  game::PowerUpManager::_instance->isInfiniteCapacityActive = true;
  world.Step(kFrame);
  probe.Observe();
  // Coins that arrive while this is set count as factory income as well as earnings. The 75 count
  // as both, the 5 added after it is cleared only as earnings: 75 for the factory, 80 in all.
  gm->harvesterInFactoryArea = true;
  economy->AddCoins(75);
  world.Step(kFrame);
  probe.Observe();
  gm->harvesterInFactoryArea = false;
  economy->AddCoins(5);
  economy->SubtractCoins(30);
  probe.Observe();
  // A failed level spawns again at the same count.
  gm->OnLevelFailed.Raise();
  gm->StartNextLevelThroughMap(true, false);
  // Ten seconds of game time for the failed level to be taken down and spawned again, observed on
  // every frame.
  for (int i = 0; i < 300; ++i) {
    world.Step(kFrame);
    probe.Observe();
  }
  game::LevelProbe::Counters counted = probe.Take();
  EXPECT_EQ(counted.refuels, 2);
  EXPECT_EQ(counted.powerUps, 1);
  EXPECT_EQ(counted.factoryIncome, 75);
  EXPECT_EQ(counted.coinsEarned, 80);
  EXPECT_EQ(counted.failedRestarts, 1);
  // The failed level gave back its earnings: they left the balance too.
  EXPECT_GE(counted.coinsSpent, 30);
  EXPECT_EQ(gm->Level(), 0);
  // A second Take straight after the first finds nothing, which shows that the first one reset the
  // counters.
  EXPECT_EQ(probe.Take().failedRestarts, 0);
}

TEST(RisingKeys, NameTheKeysThatOnlyRiseAndReportThoseThatWentBack) {
  const std::vector<std::string>& names = game::RisingKeyNames();
  auto has = [&](const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  for (const char* key : {"Level", "CropDifficultyTier", "ActiveWorkers", "UnlockWorker",
                          "moveToMap", "HotRod", "Antlers", "Magnet", "fm4q_no_ads"})
    EXPECT_TRUE(has(key)) << key;
  for (const char* key : {"LevelExcludingBonus", "RotationSpeedLevel", "coins", "StarsAchieved"})
    EXPECT_FALSE(has(key)) << key;
  // A name that could come from more than one source must still be listed once, or its fall would
  // be reported twice.
  EXPECT_EQ(std::count(names.begin(), names.end(), "Default"), 1);

  engine::MemoryStore store;
  store.SetInt("Level", 5);
  store.SetInt("moveToFields", 1);
  // A snapshot with Level at 5 and moveToFields at 1. Both comparisons below are made against it,
  // not against each other.
  std::vector<int> before = game::ReadRisingKeys(store);
  store.SetInt("Level", 6);
  store.SetInt("Horns", 1);
  // Level going from 5 to 6 and Horns appearing are both rises, so nothing is reported.
  EXPECT_TRUE(game::FallenKeys(before, game::ReadRisingKeys(store)).empty());
  store.SetInt("Level", 4);
  store.SetInt("moveToFields", 0);
  store.SetInt("LevelExcludingBonus", 0);
  // Level is now 4 against 5 and moveToFields 0 against 1. LevelExcludingBonus is not a watched
  // name and so cannot appear. The vectors are compared whole, so the order of the names counts
  // too.
  EXPECT_EQ(game::FallenKeys(before, game::ReadRisingKeys(store)),
            (std::vector<std::string>{"Level", "moveToFields"}));
}

}  // namespace
