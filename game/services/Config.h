// The configuration record of the whole game: ad pacing and the experiment
// selectors. Its field names are the remote configuration keys; the values
// below are the built-in defaults that hold until anything else arrives.
#pragma once

#include <string>

namespace game {

struct Config {
  float interstitialTimer = 90.0f;
  float interstitialStartTime = 180.0f;
  float rvInterstitialTimer = 45.0f;
  float interstitialStartLevel = 2.0f;
  bool bannersDisabled = false;
  int ab_difficulty_progression = 0;
  std::string ab_experiment_group = "No_Group";
  int ab_crops_economy = 0;
  int ab_factory_unit_price = 0;
  int ab_factory_gem_economy = 0;
  int ab_custom_dimensions = 0;
  int ab_factory_placement = 1;
  int ab_level_progression = 2;
  int ab_harvester_upgrade_cost = 2;
  // 0 no banner or interstitials; 1 banner and every interstitial moment;
  // 2 banner and only the level-transition interstitials.
  int ab_ads_placement = 2;
  // 0 no fuel; 1 fuel, computed from the ninth non-bonus level on; 2+ fuel
  // times from variant (value - 1).
  int ab_fuel_system = 0;
  // 0 workers off; 1+ on, and selects the worker price variant.
  int ab_worker_system = 0;
};

}  // namespace game
