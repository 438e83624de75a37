// The cart controller.
#include "game/harvester/PlayerController.h"

#include "engine/scene/GameObject.h"
#include "game/harvester/JoystickMovement.h"

namespace game {

int PlayerController::VegetableUnits(GameEnums::CropType cropType) {
  using C = GameEnums::CropType;
  switch (cropType) {
  case C::Carrots: return 2;
  case C::PricklyPear: return 3;
  case C::Raddish: return 6;
  case C::BellPepper: return 8;
  case C::EggPlant: return 5;
  default: return 1;
  }
}

GameEnums::CropType PlayerController::CropOfVegetable(GameEnums::VegetableType) { return GameEnums::CropType::Carrots; }
int PlayerController::CoinBatchSize(int64_t) { return 35; }
engine::Vec3 PlayerController::SlotOffset(int, const engine::Vec3 &, int, int) { return engine::Vec3(0.0f); }
void PlayerController::Awake() {}
void PlayerController::Start() {}
void PlayerController::OnEnable() {}
void PlayerController::OnDisable() {}
void PlayerController::OnDestroy() {}
void PlayerController::PickHayBundle(engine::GameObject *) {}
void PlayerController::PickObject(engine::GameObject *, GameEnums::CropType) {}
void PlayerController::PickCarrotByMagnet(engine::GameObject *, GameEnums::CropType) {}
engine::GameObject *PlayerController::CreateBundle(const engine::Vec3 &, GameEnums::CropType) { return nullptr; }
engine::GameObject *PlayerController::CreateBundle(GameEnums::CropType, const engine::Vec3 &) { return nullptr; }
engine::GameObject *PlayerController::CreatePickableAtPosition(const engine::Vec3 &, GameEnums::VegetableType) { return nullptr; }
const std::string *PlayerController::GetBundleTemplate(GameEnums::CropType) const { return nullptr; }
void PlayerController::ShiftHarvestToStore(engine::GameObject *) {}
void PlayerController::StopShiftToStore(engine::GameObject *) {}
void PlayerController::SellBonusCrops(std::function<void()>) {}
std::pair<bool, float> PlayerController::CheckIfItNeedsToEmptyHarvester() const { return {!pickablesInHarvester.empty(), animationTimeForSelling}; }
void PlayerController::CheckForInterstitialAd() {}
void PlayerController::DestroyHarvest() {}
void PlayerController::DestroyHayBundles() {}
void PlayerController::ClearStoreItems() {}
void PlayerController::OnLevelStart() {}
void PlayerController::OnLevelSuccess() {}
void PlayerController::ToggleMovement(bool toggle) {
  auto *steering = gameObject().GetComponent<JoystickMovement>();
  if (!steering) return;
  if (!toggle) steering->StopHarvester();
  steering->SetEnabled(toggle);
}
void PlayerController::StopHarvesterMovement() {
  if (auto *steering = gameObject().GetComponent<JoystickMovement>()) steering->StopHarvester();
}
void PlayerController::SetupDifficulty() {}
void PlayerController::UpgradeCropTier() {}
void PlayerController::ManageHarvestedCropDifficulty(GameEnums::CropType) {}
float PlayerController::DifficultyOf(GameEnums::CropType) const { return 1.0f; }
void PlayerController::TransitionCameraToUpgradeShop() {}
void PlayerController::TransitionCameraToModificationShop() {}
void PlayerController::TransitionCameraToWorkerShop() {}
void PlayerController::ParkAtUpgradeShop() {}
void PlayerController::ParkAtModificationShop() {}
void PlayerController::ParkAtWorkerShop() {}
void PlayerController::ShowUpgradePanel() {}
void PlayerController::ShowModificationPanel() {}
void PlayerController::ShowWorkerPanel() {}
void PlayerController::AnimateHarvester(GameEnums::UpgradeType) {}
void PlayerController::OnDragStart() {}
void PlayerController::OnDragEnd() {}
float PlayerController::GetTrunckFilledPercentage() const { return trunkCapacity > 0 ? 100.0f * trunkCapacityFilled / trunkCapacity : 0.0f; }
float PlayerController::GetFuelMultiplier() const { return 1.0f; }
float PlayerController::GetFuelProvidedMultiplier() const { return 100.0f; }
float PlayerController::CartFill() const { return trunkCapacity > 0 ? static_cast<float>(trunkCapacityFilled) / trunkCapacity : 0.0f; }

} // namespace game
