/*
 * Keeps upgrade progress in the world's key-value store and turns purchases into events.
 * ApplyLevel saves the new level, then raises an increment event whose handler, subscribed in
 * Start, adds to the stored total, and last announces the line through onUpgradeCalled. RaiseTier
 * saves the new tier and colour first, lets listeners and the economy react, and then resets the
 * cutter lines one at a time. Start must have run before a level is bought, or the totals miss
 * that increment.
 */
#include "game/upgrades/UpgradeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#include "game/economy/EconomyManager.h"
#include "game/model/Saturating.h"
#include "game/model/SavedKeys.h"
#include "game/model/Upgrade.h"

namespace game {

using GameEnums::UpgradeType;

namespace {

// A finite power in 0..kMaxPowerFactor; anything else a damaged save made.
float BoundedPower(float value) {
  // Comparisons with NaN are false, so std::clamp would hand it back unchanged; it is caught first
  // and becomes the cap. Infinities need no case of their own, since the clamp takes them to 0 or
  // the cap.
  if (std::isnan(value)) return UpgradeManager::kMaxPowerFactor;
  return std::clamp(value, 0.0f, UpgradeManager::kMaxPowerFactor);
}

// Rounds rather than truncates: 0.5 gives 127.5 and so 128, written as 80 in hex.
int Channel(float c) { return static_cast<int>(std::lround(engine::Clamp01(c) * 255.0f)); }

}  // namespace

std::string_view UpgradeManager::LevelKey(UpgradeType type) {
  switch (type) {
    case UpgradeType::RotationSpeed:
      return "RotationSpeedLevel";
    case UpgradeType::WheelSize:
      return "WheelSizeLevel";
    case UpgradeType::NumberOfBlades:
      return "NumberOfBladesLevel";
    case UpgradeType::NumberOfRings:
      return "NumberOfRingsLevel";
    case UpgradeType::StorageCapacity:
      return "StorageCapacityLevel";
    case UpgradeType::TruckSpeed:
      return "TruckSpeedLevel";
  }
  return "";
}

bool UpgradeManager::IsCutterLine(UpgradeType type) {
  return type == UpgradeType::RotationSpeed || type == UpgradeType::WheelSize ||
         type == UpgradeType::NumberOfBlades || type == UpgradeType::NumberOfRings;
}

int UpgradeManager::ReadLevel(engine::KeyValueStore& store, std::string_view key) {
  Saved<int> saved(store, std::string(key), 0);
  int level = saved.Get();
  int clamped = std::clamp(level, 0, kMaxLevel);
  if (clamped != level) {
    engine::Log::Warn("UpgradeManager: stored level ", level, " of '", key, "' is outside 0..",
                      kMaxLevel, "; using ", clamped);
    saved.Set(clamped);
  }
  return clamped;
}

void UpgradeManager::Awake() { engine::ClaimInstance(instance, this); }

void UpgradeManager::Start() {
  // A second Start must not subscribe again, or each increment would be added twice.
  if (!subscribed_) {
    // Whoever raises an increment event also updates the stored totals.
    incrementPower.Add(this, &UpgradeManager::IncrementPower);
    incrementCapacity.Add(this, &UpgradeManager::IncrementCapacity);
    incrementTruckSpeed.Add(this, &UpgradeManager::IncrementTruckSpeed);
    subscribed_ = true;
  }
  // The economy rebuilds the tier's prices from the power factor saved at the
  // tier upgrade, so a relaunch mid-tier keeps the remaining levels' powers.
  if (Tier() > 0 && economyManager.get()) economyManager.get()->SetPricesofUpgrades();
}

void UpgradeManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

engine::KeyValueStore& UpgradeManager::store() const { return world().store(); }

float UpgradeManager::powerFactor() const {
  return BoundedPower(Saved<float>(store(), keys::kPowerFactor).Get());
}
void UpgradeManager::SetPowerFactor(float value) {
  Saved<float>(store(), keys::kPowerFactor).Set(BoundedPower(value));
}
int UpgradeManager::storageCapacity() const {
  return Saved<int>(store(), keys::kStorageCapacity).Get();
}
void UpgradeManager::SetStorageCapacity(int value) {
  Saved<int>(store(), keys::kStorageCapacity).Set(value);
}
float UpgradeManager::truckSpeed() const { return Saved<float>(store(), keys::kTruckSpeed).Get(); }
void UpgradeManager::SetTruckSpeed(float value) {
  Saved<float>(store(), keys::kTruckSpeed).Set(value);
}
int UpgradeManager::Tier() const { return Saved<int>(store(), keys::kUpgradeTier).Get(); }
void UpgradeManager::SetTier(int value) { Saved<int>(store(), keys::kUpgradeTier).Set(value); }

engine::Vec4 UpgradeManager::TierColor() const {
  std::string hex = Saved<std::string>(store(), keys::kColorKey).Get();
  unsigned r = 0, g = 0, b = 0;
  int used = 0;
  // The %n stores how many characters were read and is not counted in the result, hence 3. Without
  // the check on it 12345G would pass as 12, 34 and 5, since the last field accepts a single
  // digit.
  if (hex.size() != 6 || std::sscanf(hex.c_str(), "%2x%2x%2x%n", &r, &g, &b, &used) != 3 ||
      used != 6)
    return engine::Vec4(0.0f);
  // Alpha is 1 for a readable colour, so a caller can tell a stored black from no colour at all,
  // whose alpha is 0.
  return engine::Vec4(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
}

void UpgradeManager::SetTierColor(const engine::Vec4& color) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X", Channel(color.x), Channel(color.y),
                Channel(color.z));
  Saved<std::string>(store(), keys::kColorKey).Set(hex);
}

int UpgradeManager::CurrentLevel(UpgradeType type) const {
  return ReadLevel(store(), LevelKey(type));
}

void UpgradeManager::SetCurrentLevel(UpgradeType type, int level) {
  Saved<int>(store(), std::string(LevelKey(type)), 0).Set(std::clamp(level, 0, kMaxLevel));
}

bool UpgradeManager::AllCutterLinesMaxed() const {
  for (UpgradeType t : {UpgradeType::RotationSpeed, UpgradeType::WheelSize,
                        UpgradeType::NumberOfBlades, UpgradeType::NumberOfRings})
    if (CurrentLevel(t) < kMaxLevel) return false;
  return true;
}

void UpgradeManager::IncrementPower(float power) {
  SetPowerFactor(powerFactor() + power);
  engine::Log::Info("Power: " + std::to_string(powerFactor()));
}

void UpgradeManager::IncrementCapacity(int capacity) {
  SetStorageCapacity(SaturatingAdd(storageCapacity(), capacity));
}

void UpgradeManager::IncrementTruckSpeed() { SetTruckSpeed(truckSpeed() + 1.0f); }

bool UpgradeManager::ApplyLevel(UpgradeType type, const Upgrade& bought,
                                const std::function<void()>& pay) {
  int level = CurrentLevel(type);
  if (level >= kMaxLevel) return false;
  // Saved before the events, so a listener that reads the level sees the new one: bought from
  // level 3, onUpgradeCalled arrives with 4 stored.
  SetCurrentLevel(type, level + 1);
  // Capacity and cutting power grow by bought.power. The truck speed event carries no amount: each
  // level adds one step, whatever bought.power holds.
  if (type == UpgradeType::StorageCapacity)
    incrementCapacity.Raise(bought.power);
  else if (type == UpgradeType::TruckSpeed)
    incrementTruckSpeed.Raise();
  else
    incrementPower.Raise(static_cast<float>(bought.power));
  // Payment comes after the increment event and before the model hears of the level; at the cap
  // the early return means pay is not called.
  if (pay) pay();
  onUpgradeCalled.Raise(type);
  return true;
}

void UpgradeManager::RaiseTier(engine::Random& random) {
  // The tier is stored before OnTierUpgraded because a listener such as UpgradeWheelTexture reads
  // Tier() to find the look to hide and the one to show.
  SetTier(SaturatingAdd(Tier(), 1));
  SetTierColor(engine::Vec4(random.Range(0.1f, 1.0f), random.Range(0.1f, 1.0f),
                            random.Range(0.1f, 1.0f), 1.0f));
  OnTierUpgraded.Raise();
  if (EconomyManager* economy = economyManager.get()) economy->UpgradeTier();
  // In this order, so the model shrinks back blades first.
  for (UpgradeType t : {UpgradeType::NumberOfBlades, UpgradeType::NumberOfRings,
                        UpgradeType::RotationSpeed, UpgradeType::WheelSize}) {
    // The level must be 0 before the event: UpgradeRotationSpeed, for one, reads it and returns to
    // its base speed only on 0.
    SetCurrentLevel(t, 0);
    onUpgradeCalled.Raise(t);
  }
}

}  // namespace game
