// One factory's definition: what it makes, its title (also the prefix of its
// saved keys, so it must never change), its base figures and its levels.
// The experiments replace the base price, the unlock level, the unlock gem
// price and the per-level prices when the factory initialises.
#pragma once

#include <string>
#include <vector>

#include "game/model/FactoryUpgrade.h"
#include "game/model/GameEnums.h"

namespace game {

struct FactoryData {
  GameEnums::FactoryType type = GameEnums::FactoryType::TomatoKetchup;
  GameEnums::AnalyticsBuildingType buildingType =
      GameEnums::AnalyticsBuildingType::TomatoKetchupFactory;
  std::string title;
  // Sprite names the panels show.
  std::string infoPanelIcon = "circle";
  std::string lockedPanelIcon = "circle";
  std::string lockedPanelGraphic = "rounded";
  int capacity = 0;
  float timeToCreateUnit = 1.0f;
  float pricePerUnit = 0.0f;
  int unlockAtLevel = 0;
  int gemsToUnlock = 0;
  std::vector<FactoryUpgrade> upgradesData;  // index 0 = not yet built

  int MaxLevel() const { return static_cast<int>(upgradesData.size()) - 1; }
};

// A level's own figures; levels are offsets from the base, not cumulative.
struct FactoryFigures {
  int capacity = 0;
  float secondsPerUnit = 1.0f;
  float pricePerUnit = 0.0f;
};

// The figures at `level`, clamped into the levels that exist. Seconds per
// unit stay above a small floor, so a table that takes off more than the
// base never makes units without end.
FactoryFigures FiguresAt(const FactoryData& data, int level);

}  // namespace game
