// A worker's saved record, kept under "id_" + id as {"id":1,"upgradeLevel":4}.
// The stored text comes from outside the game's control (a damaged or edited
// store), so reading it checks every member and falls back to the slot's
// defaults with a log line rather than trusting it.
#pragma once

#include <string>

namespace game::Worker_AI {

struct UpgradeWorkerData {
  int id = 1;
  int upgradeLevel = 0;

  std::string ToJson() const;
  // The record in `text` when it is an object whose "id" is `defaults.id`
  // and whose "upgradeLevel" is an integer in [0, maxLevel]; `defaults`
  // otherwise (logged, naming `key`).
  static UpgradeWorkerData FromJson(const std::string& text, const UpgradeWorkerData& defaults,
                                    int maxLevel, const std::string& key);
};

}  // namespace game::Worker_AI
