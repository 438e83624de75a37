// Small variant tables for tests: two or three variants per table, with
// values that tell the variants apart at a glance (variant v of a table
// holds numbers starting at (v + 1) * 100 or similar).
#pragma once

#include "game/services/AbVariantTables.h"

namespace test {

inline game::AbVariantTables SmallAbTables() {
  using game::GameEnums::CropType;
  using game::GameEnums::FactoryType;
  using game::GameEnums::UpgradeType;
  game::AbVariantTables t;
  t.difficultyProgressions = {{{1.0f, 0.9f}}, {{2.0f, 1.9f}}};
  t.economyAbTesting = {
      {{{CropType::Wheat, 5},
        {CropType::Carrots, 10},
        {CropType::RedTulips, 20},
        {CropType::YellowTulips, 21}}},
      {{{CropType::Wheat, 50}, {CropType::Carrots, 100}}},
  };
  for (int f = 0; f < 2; ++f) {
    auto type = static_cast<FactoryType>(f);
    t.factoryAbSettings.push_back({type, {{100 + f, {}}, {200 + f, {}}}});
    t.factoryAbGemSettings.push_back({type, {{10 + f, {}}, {20 + f, {}}}});
  }
  t.abPlacementSettings = {
      {{{FactoryType::TomatoKetchup, 3}}, 30},
      {{{FactoryType::TomatoKetchup, 5}, {FactoryType::SugarCaneSyrup, 9}}, 50},
      {{{FactoryType::SugarCaneSyrup, 7}}, 70},
  };
  t.shopUnlockAtWithoutWorker = 4;
  for (int u = 0; u < 6; ++u) {
    game::HarvesterUpgradeCost cost{static_cast<UpgradeType>(u), {}};
    for (int v = 0; v < 4; ++v) {
      std::vector<int> steps;
      for (int k = 0; k < 10; ++k) steps.push_back((v + 1) * 1000 + u * 100 + k);
      cost.harvesterUpgradeCosts.push_back({steps});
    }
    t.abHarvesterUpgradeCosts.push_back(cost);
  }
  t.fuelTimeProgressions = {
      {{10.0f, 11.0f, 12.0f}}, {{20.0f, 21.0f, 22.0f}}, {{30.0f, 31.0f, 32.0f}}};
  t.workerAbTest = {
      {{1}, {}},
      {{1000, 2000}, {{{{100, 1}, {150, 2}}}}},
      {{3000, 4000}, {{{{300, 3}}}}},
  };
  return t;
}

}  // namespace test
