/*
 * Holds one level's settings and derives its fuel time, crop prices and visible ground from them.
 * Awake gathers the crop markers, computes the fuel time and shows the ground, while prices wait
 * for a separate CalibrateCropPrices call. Calibration first takes the fixed-price crops out of
 * the reward and counts the rest, then splits what is left over that count. The controller reads
 * xPosForPlatform as an offset before placing the level, and afterwards it mirrors the actual
 * position.
 */
#include "game/core/LevelData.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/LevelGround.h"
#include "game/core/SurfaceArea.h"
#include "game/economy/EconomyManager.h"
#include "game/harvester/CropsIdentifier.h"
#include "game/model/Saturating.h"
#include "game/model/SavedKeys.h"
#include "game/services/AbTestingManager.h"

namespace game {
namespace {

// The fuel formula switches on after the 8th non-bonus level.
constexpr int kFirstLevelWithComputedFuel = 8;
constexpr float kFuelLevelFactor = 1.5f;

}  // namespace

void LevelData::Awake() {
  for (CropsIdentifier* id : gameObject().GetComponentsInChildren<CropsIdentifier>(true))
    cropIdentifiers_.push_back(id->handleAs<CropsIdentifier>());
  // Missing fuel settings must not stop the level from appearing, so the error is logged and
  // fuelTime keeps its earlier value.
  try {
    CalculateFuelTime();
  } catch (const engine::ResourceError& e) {
    engine::Log::Error("LevelData on '", gameObject().name(), "': ", e.what(), "; fuel time stays ",
                       fuelTime);
  }
  ShowLevelGround(gameObject(), baseMesh);
}

void LevelData::CalibrateCropPrices() {
  if (!economyManager.get()) {
    engine::Log::Warn("LevelData: no economy manager, crop prices left as they are");
    return;
  }
  CalibrateCropPrices(*economyManager.get(), Saved<int>(world().store(), keys::kLevelCropReward));
}

// Works in two passes, because every share needs the finished totalCrops and the reduced
// totalLevelReward.
void LevelData::CalibrateCropPrices(EconomyManager& economy, int levelCropReward) {
  totalLevelReward = levelCropReward;
  // Counted afresh each time: the game calibrates a level again at start-up
  // after the tier scaling, and a running total would halve every share.
  totalCrops = 0;
  SubtractFixedPrices(economy);
  for (const CropDetails& crop : crops)
    if (crop.priceFactor != CropDetails::kFixedPrice) PriceCalibratedCrop(economy, crop);
}

// The sum runs in 64 bits since price times count can exceed an int, and it is clamped at the end.
// The result may be negative: a reward of 1500 less 200 crops at 10 leaves -500.
void LevelData::SubtractFixedPrices(const EconomyManager& economy) {
  int64_t reward = totalLevelReward;
  for (const CropDetails& crop : crops) {
    if (crop.priceFactor == CropDetails::kFixedPrice)
      reward -= static_cast<int64_t>(economy.GetCroppPrice(crop.cropType)) * crop.count;
    else
      totalCrops += crop.count;
  }
  totalLevelReward = Saturate(reward);
}

// priceFactor adds percentage points to the crop's share by count. With 800 left and 400 crops,
// 100 items at factor 25 get (0.25 + 0.25) * 800 = 400, so 4 each. The division drops the
// remainder, so the crops can add up to less than the reward.
void LevelData::PriceCalibratedCrop(EconomyManager& economy, const CropDetails& crop) const {
  auto name = GameEnums::Name(crop.cropType);
  if (crop.count <= 0 || totalCrops <= 0) {
    engine::Log::Warn("LevelData: ", name, " has no items to price; its price is left as it is");
    return;
  }
  float share = static_cast<float>(crop.count) / static_cast<float>(totalCrops);
  float x = (share + static_cast<float>(crop.priceFactor) / 100.0f) *
            static_cast<float>(totalLevelReward);
  int price = TruncToInt(x) / crop.count;
  if (price < 0) {
    // Fixed-price crops worth more than the whole reward: selling must never cost coins.
    engine::Log::Warn("LevelData: calibrated price of ", name, " came out at ", price, "; using 0");
    price = 0;
  }
  economy.SetCroppPrice(crop.cropType, price);
}

void LevelData::CalculateFuelTime() { CalculateFuelTime(FuelTimeSettings::Load()); }

void LevelData::CalculateFuelTime(const FuelTimeSettings& fuel) {
  engine::KeyValueStore& store = world().store();
  int n = Saved<int>(store, keys::kLevelExcludingBonus);
  int fuelSystem = AbTestingManager::AbConfig.ab_fuel_system;
  // n counts from zero, so the formula starts at n = 8. With n = 9 and power 3, perLevel is 3 /
  // (10 * 1.5) = 0.2, and an area of 100 gives 500 before the two fuel factors. Below that, system
  // 1 uses the experiments table too.
  if (n + 1 > kFirstLevelWithComputedFuel && fuelSystem == 1) {
    // The upgrade manager's power factor is the saved one; it reads the same key.
    float power = Saved<float>(store, keys::kPowerFactor);
    float perLevel = power / (static_cast<float>(n + 1) * kFuelLevelFactor);
    fuelTime = fuel.fuelMultiplier * (BaseMeshSurfaceArea() / perLevel) *
               (fuel.fuelProvidedPercentage / 100.0f);
    return;
  }
  if (fuelSystem == 0) {
    fuelTime = 0.0f;
    return;
  }
  if (!abTestingManager.get()) {
    engine::Log::Warn("LevelData: no experiments manager for the fuel table; fuel time stays ",
                      fuelTime);
    return;
  }
  fuelTime = abTestingManager.get()->GetFuelConsumptionTime(n);
}

void LevelData::SetPositionForOtherEntitiesAccordingly() {
  engine::GameObject* level = Level ? Level.get() : &gameObject();
  xPosForPlatform = level->transform().position().x;
}

void LevelData::OnResetDataOnLevelCompleted() {
  for (const auto& id : cropIdentifiers_)
    if (CropsIdentifier* marker = id.get()) world().Destroy(marker);
}

float LevelData::BaseMeshSurfaceArea() const { return CalculateSurfaceArea(baseMesh); }

}  // namespace game
