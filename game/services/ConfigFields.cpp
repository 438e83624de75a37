// Name table of the configuration record.
#include "game/services/ConfigFields.h"

#include <array>

#include "game/model/SavedKeys.h"

namespace game {
namespace {

// A new Config field needs a row here before it can be found by name. The array size must follow:
// too many rows do not compile, while too few leave trailing entries with an empty name and a null
// member pointer.
const std::array<ConfigField, 17> kFields{{
    {"interstitialTimer", &Config::interstitialTimer},
    {"interstitialStartTime", &Config::interstitialStartTime},
    {"rvInterstitialTimer", &Config::rvInterstitialTimer},
    {"interstitialStartLevel", &Config::interstitialStartLevel},
    {"bannersDisabled", &Config::bannersDisabled},
    {"ab_difficulty_progression", &Config::ab_difficulty_progression},
    {"ab_experiment_group", &Config::ab_experiment_group},
    {"ab_crops_economy", &Config::ab_crops_economy},
    {"ab_factory_unit_price", &Config::ab_factory_unit_price},
    {"ab_factory_gem_economy", &Config::ab_factory_gem_economy},
    {"ab_custom_dimensions", &Config::ab_custom_dimensions},
    {"ab_factory_placement", &Config::ab_factory_placement},
    {"ab_level_progression", &Config::ab_level_progression},
    {"ab_harvester_upgrade_cost", &Config::ab_harvester_upgrade_cost},
    {"ab_ads_placement", &Config::ab_ads_placement},
    {"ab_fuel_system", &Config::ab_fuel_system},
    {"ab_worker_system", &Config::ab_worker_system},
}};

// Int members only, because the manager reads each one with std::get<int Config::*>. Fields left
// out, such as ab_custom_dimensions, are neither saved nor restored through this list.
const std::array<ConfigField, 9> kSelectors{{
    {keys::kAbDifficultyProgression, &Config::ab_difficulty_progression},
    {keys::kAbCropsEconomy, &Config::ab_crops_economy},
    {keys::kAbFactoryUnitPrice, &Config::ab_factory_unit_price},
    {keys::kAbFactoryGemEconomy, &Config::ab_factory_gem_economy},
    {keys::kAbFactoryPlacement, &Config::ab_factory_placement},
    {keys::kAbLevelProgression, &Config::ab_level_progression},
    {keys::kAbFuelSystem, &Config::ab_fuel_system},
    {keys::kAbHarvesterUpgradeCost, &Config::ab_harvester_upgrade_cost},
    {keys::kAbAdsPlacement, &Config::ab_ads_placement},
}};

}  // namespace

// A view of the static table, valid for the whole run.
std::span<const ConfigField> ConfigFields() { return kFields; }

// Exact, case-sensitive match; an unknown name gives null. The result points into the static
// table, so it can be kept after `name` is gone.
const ConfigField* FindConfigField(std::string_view name) {
  for (const ConfigField& field : kFields)
    if (field.name == name) return &field;
  return nullptr;
}

std::span<const ConfigField> PersistedSelectors() { return kSelectors; }

}  // namespace game
