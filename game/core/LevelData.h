// The component at the root of every level template: the level's settings
// (field size, pieces, gems, crops and their price factors), the price
// calibration that makes a level's crops worth a set total, and the level's
// fuel time, computed when the level is created.
#pragma once

#include <vector>
#include "engine/scene/Object.h"

#include "engine/core/JsonField.h"
#include "engine/scene/Component.h"
#include "game/core/FuelTimeSettings.h"
#include "game/model/CropDetails.h"
#include "game/model/GameEnums.h"
#include "game/model/HarvesterPositionData.h"

namespace engine {
class GameObject;
class TemplateContext;
}  // namespace engine

namespace game {

class AbTestingManager;

class CropsIdentifier;
class EconomyManager;

class LevelData : public engine::Component {
 public:
  // Finds the level's crop patch markers and computes the fuel time.
  void Awake() override;

  // With the stored "LevelCropReward" and the economy manager's prices.
  void CalibrateCropPrices();
  void CalibrateCropPrices(EconomyManager& economy, int levelCropReward);

  // With the shipped fuel-controller factors (config/fuel).
  void CalculateFuelTime();
  void CalculateFuelTime(const FuelTimeSettings& fuel);
  float GetFuelConsumptionTime() const { return fuelTime; }

  // xPosForPlatform follows where the level was actually put.
  void SetPositionForOtherEntitiesAccordingly();
  // The level's crops can no longer be harvested.
  void OnResetDataOnLevelCompleted();

  bool IsBonusLevel() const { return levelType == GameEnums::LevelType::Bonus; }
  float BaseMeshSurfaceArea() const;
  const std::vector<engine::Handle<CropsIdentifier>>& cropIdentifiers() const {
    return cropIdentifiers_;
  }

  // Reads the level's settings; see resources/GameLevel for the shape.
  static void FromTemplate(engine::GameObject& object, const engine::JsonField& fields,
                           engine::TemplateContext& context);

  engine::Handle<engine::GameObject> Level;
  float xPosForPlatform = 0.0f;
  HarvesterPositionData harvesterPositionData;
  int totalMeshInField = 0;
  int totalGems = 0;
  int totalGemsToBeEnabled = 0;
  GameEnums::LevelType levelType = GameEnums::LevelType::Mastery;
  // The ground's triangles, nine numbers each, in the level's own units.
  std::vector<float> baseMesh;
  int levelTime = 30;
  int baseRewardPerGoldenSack = 100;
  std::vector<engine::Handle<engine::GameObject>> gemHotspots;
  engine::Handle<engine::GameObject> hotspotParent;
  std::vector<CropDetails> crops;
  int totalLevelReward = 0;
  int totalCrops = 0;
  float fuelTime = 30.0f;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<AbTestingManager> abTestingManager;
  engine::Handle<EconomyManager> economyManager;

 private:
  void SubtractFixedPrices(const EconomyManager& economy);
  void PriceCalibratedCrop(EconomyManager& economy, const CropDetails& crop) const;

  std::vector<engine::Handle<CropsIdentifier>> cropIdentifiers_;
};

}  // namespace game
