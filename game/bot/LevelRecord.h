// One level played by the bot, as a row of the level report (--level-csv):
// what the level line says, plus the counters a balancing run compares
// across variants. Counters of systems that are not in the game yet read 0
// until those systems move them (see LevelProbe).
#pragma once

#include <string>
#include <vector>

namespace game {

struct LevelRecord {
  int level = 0;  // the Level count the level was played at
  bool bonus = false;
  bool completed = true;  // false: the run stopped while it was being played
  float seconds = 0.0f;   // game time the level took
  double time = 0.0;      // game time of the run when the row was made
  int pieces = 0;
  int itemsSold = 0;
  int coinsEarned = 0;
  int coinsSpent = 0;
  int coins = 0;     // balance once the level's sales and rewards settled
  int coinsLow = 0;  // the lowest balance seen while it was played
  int gemsEarned = 0;
  int gemsSpent = 0;
  int gems = 0;
  int gemsLow = 0;
  // Levels of the six upgrade lines, in UpgradeType order.
  std::vector<int> upgradeLevels;
  int upgradeTier = 0;
  int cropTier = 0;
  float speed = 0.0f;
  int capacity = 0;
  int workers = 0;
  int factoryIncome = 0;
  int powerUps = 0;
  int refuels = 0;
  int failedRestarts = 0;
  long rssKb = 0;  // 0 where the platform does not say
  long peakRssKb = 0;
  // Saved keys that only ever rise but were lower than at the last row.
  std::vector<std::string> keysFallen;

  static std::string CsvHeader();
  std::string CsvRow() const;
};

}  // namespace game
