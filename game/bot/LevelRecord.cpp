/*
 * Turns a level record into CSV text, with the header and the row built by two functions that must
 * list the same columns in the same order. Both take the number of upgrade columns from the names
 * of UpgradeType, so the two widen together when a name is added. Neither ends its text with a
 * newline.
 */
#include "game/bot/LevelRecord.h"

#include <iomanip>
#include <sstream>

#include "game/model/GameEnums.h"

namespace game {
namespace {

// "NumberOfBlades" -> "number_of_blades", for the upgrade line columns.
std::string SnakeCase(std::string_view name) {
  std::string out;
  // A capital gets an underscore unless it comes first, so "ABTest" gives "a_b_test".
  for (char c : name) {
    bool upper = c >= 'A' && c <= 'Z';
    if (upper && !out.empty()) out += '_';
    out += upper ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

}  // namespace

std::string LevelRecord::CsvHeader() {
  std::ostringstream out;
  out << "level,bonus,completed,game_seconds,time,pieces,items_sold,"
         "coins_earned,coins_spent,coins,coins_low,gems_earned,gems_spent,"
         "gems,gems_low";
  for (std::string_view line : GameEnums::NamesOf(GameEnums::UpgradeType{}))
    out << ",upgrade_" << SnakeCase(line);
  out << ",upgrade_tier,crop_tier,speed,capacity,workers,factory_income,"
         "power_ups,refuels,failed_restarts,rss_kb,peak_rss_kb,keys_fallen";
  return out.str();
}

std::string LevelRecord::CsvRow() const {
  std::ostringstream out;
  // Fixed notation stays on for the rest of the row: 12.5 seconds is written 12.50, and with the
  // later precision of 3 a speed of 4.5 is written 4.500.
  out << level << ',' << (bonus ? 1 : 0) << ',' << (completed ? 1 : 0) << ',' << std::fixed
      << std::setprecision(2) << seconds << ',' << time << ',' << pieces << ',' << itemsSold << ','
      << coinsEarned << ',' << coinsSpent << ',' << coins << ',' << coinsLow << ',' << gemsEarned
      << ',' << gemsSpent << ',' << gems << ',' << gemsLow;
  size_t lines = GameEnums::NamesOf(GameEnums::UpgradeType{}).size();
  // Missing upgrade levels are written as 0, which keeps the cells after them under their
  // headings.
  for (size_t i = 0; i < lines; ++i)
    out << ',' << (i < upgradeLevels.size() ? upgradeLevels[i] : 0);
  out << ',' << upgradeTier << ',' << cropTier << ',' << std::setprecision(3) << speed << ','
      << capacity << ',' << workers << ',' << factoryIncome << ',' << powerUps << ',' << refuels
      << ',' << failedRestarts << ',' << rssKb << ',' << peakRssKb << ',';
  // Key names hold no commas or quotes; a space keeps the field one cell.
  for (size_t i = 0; i < keysFallen.size(); ++i) out << (i ? " " : "") << keysFallen[i];
  return out.str();
}

}  // namespace game
