// End to end with workers on (the example remote configuration): from a
// saved game where the worker building has just opened, the bot buys its
// first worker through the shop panel, the worker cuts beside it, and the
// level still finishes.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "engine/store/desktop/SqliteStore.h"
#include "store/TempDir.h"

namespace {

std::string RunHarvester(const std::string& arguments, int& status) {
  std::string command = std::string(HARVESTER_BINARY) + " " + arguments + " 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[512];
  while (pipe && fgets(buffer, sizeof buffer, pipe)) output += buffer;
  status = pipe ? pclose(pipe) : -1;
  return output;
}

TEST(WorkerAutoplay, TheBotBuysItsFirstWorkerAndFinishesTheLevel) {
  engine::TempDir dir;
  {
    engine::SqliteStore store(dir.path() + "/progress.db");
    store.SetInt("Level", 3);
    store.SetInt("LevelExcludingBonus", 3);
    store.SetInt("coins", 3000);
    store.Save();
  }
  int status = -1;
  std::string out = RunHarvester(
      "--headless --autoplay --levels 1 --level-seconds 600 --seed 3 --data-dir " + dir.path() +
          " --remote-config " + HARVESTER_RESOURCE_DIR + "/config/examples/workers_on.json",
      status);
  ASSERT_EQ(status, 0) << out;
  std::smatch m;
  std::regex line(R"(\((\d+) completed\).*workers: (\d+) active, (\d+) pieces cut by workers)");
  ASSERT_TRUE(std::regex_search(out, m, line)) << out;
  EXPECT_EQ(m[1], "1") << out;
  EXPECT_EQ(m[2], "1") << out;
  EXPECT_GT(std::stoi(m[3]), 0) << out;
  engine::SqliteStore store(dir.path() + "/progress.db");
  EXPECT_EQ(store.GetInt("ActiveWorkers", 0), 1);
  EXPECT_EQ(store.GetString("id_1", ""), "{\"id\":1,\"upgradeLevel\":0}");
  EXPECT_EQ(store.GetInt("UnlockWorker", 0), 1);
}

}  // namespace
