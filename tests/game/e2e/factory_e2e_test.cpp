// End to end: from the save of a player one level before the first factory
// unlocks, the bot plays through the level, confirms the announcement,
// drives to the factory and unlocks it with the card's buttons. The game
// quits; relaunched two hours later (--clock-offset 7200) the offline
// screen comes up, the bot takes it, and the saved coins rise by exactly
// the amount the screen offered.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <variant>

#include "engine/scene/World.h"
#include "engine/store/desktop/SqliteStore.h"
#include "game/bot/Autoplay.h"
#include "game/services/AbTestingManager.h"
#include "game/world/GameScenes.h"
#include "store/TempDir.h"
#include "support/LevelStarts.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kMostGameSeconds = 900.0f;
const char* const kUnlockedKey = "Tomato KetchupisLocked";

std::string RunHarvester(const std::string& arguments, int& status) {
  std::string command = std::string(HARVESTER_BINARY) + " " + arguments + " 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[512];
  while (pipe && fgets(buffer, sizeof buffer, pipe)) output += buffer;
  status = pipe ? pclose(pipe) : -1;
  return output;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The level whose win brings the first factory's level (5 levels won, not
// counting bonus levels).
size_t LevelBeforeTheFirstFactory() {
  const nlohmann::json& starts = test::LevelStarts();
  for (size_t i = 0; i + 1 < starts.size(); ++i)
    if (starts[i + 1].value("LevelExcludingBonus", "") == "i:5" &&
        starts[i].value("LevelExcludingBonus", "") == "i:4")
      return i;
  return 0;
}

TEST(FactoryEndToEnd, TheBotUnlocksTheFirstFactoryAndTheTimeAwayIsPaidAsOffered) {
  game::AbTestingManager::ResetRunState();
  engine::TempDir dir;
  const std::string path = dir.File("progress.db");
  const size_t level = LevelBeforeTheFirstFactory();
  ASSERT_GT(level, 0u);
  {
    std::unique_ptr<engine::MemoryStore> seed = test::StoreAtLevelStart(level);
    engine::SqliteStore store(path);
    for (const auto& [key, value] : seed->values()) {
      if (const int* i = std::get_if<int>(&value))
        store.SetInt(key, *i);
      else if (const float* f = std::get_if<float>(&value))
        store.SetFloat(key, *f);
      else
        store.SetString(key, std::get<std::string>(value));
    }
    store.Save();
  }
  {
    engine::World world(3);
    world.SetStore(std::make_unique<engine::SqliteStore>(path));
    game::RegisterGameScenes(world);
    world.scenes().LoadScene(game::kGameScene);
    game::AutoplaySession session;
    float played = 0.0f;
    while (world.store().GetInt(kUnlockedKey) != 1 && played < kMostGameSeconds) {
      world.Step(kFrame);
      session.AfterFrame(world);
      played += kFrame;
    }
    ASSERT_EQ(world.store().GetInt(kUnlockedKey), 1)
        << "not unlocked in " << played << " s: " << session.Summary();
    for (int i = 0; i < 120; ++i) {
      world.Step(kFrame);
      session.AfterFrame(world);
    }
    world.SendApplicationFocus(false);
    world.SendApplicationQuit();
    world.store().Save();
    session.Finish();
    EXPECT_NE(session.Summary().find("factories: 1 unlocked"), std::string::npos)
        << session.Summary();
  }
  game::AbTestingManager::ResetRunState();
  const int before = engine::SqliteStore(path).GetInt("coins");
  int status = -1;
  std::string output = RunHarvester(
      "--headless --autoplay --seconds 6 --clock-offset 7200 --data-dir " + dir.path(), status);
  ASSERT_EQ(status, 0) << output;
  std::string log = ReadFile(dir.File("harvester.log"));
  std::smatch offered;
  ASSERT_TRUE(std::regex_search(log, offered, std::regex(R"(Offline income: (\d+) coins offered)")))
      << log.substr(0, 4000);
  const int amount = std::stoi(offered[1]);
  EXPECT_GE(amount, 20 * 50) << "two hours fill the storage of 20 units of 50 coins";
  EXPECT_NE(log.find("Offline_Income:Completed:Normal_Reward"), std::string::npos);
  EXPECT_EQ(engine::SqliteStore(path).GetInt("coins"), before + amount) << output;
}

}  // namespace
