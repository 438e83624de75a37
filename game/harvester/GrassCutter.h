// The harvester's cutting head. Each crop piece the cutter touches becomes a
// harvest: it counts for the mastery bar, makes hay bundles or vegetables for
// the cart, plays the cutting effects and slows the harvester for a moment.
// Its trigger volume is also how the harvester notices every station and zone
// of the world: selling points, the upgrade station, the shops, the zone
// entries, loose items and gems.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Task.h"
#include "game/harvester/CutterVisuals.h"
#include "game/harvester/GrassCutterHooks.h"
#include "game/model/GameEnums.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class FTUEManager;
class GameManager;
class HarvesterModificationManager;
class PowerUpManager;
class UIManager;
class VegetableManager;

class EffectEmitter;
class JoystickMovement;
class Pickable;
class PlayerController;

class GemSpawnSystem;

class GrassCutter : public engine::Component {
 public:
  static constexpr float kResetSpeedDelay = 0.7f;
  static constexpr float kSpeedGlideSeconds = 0.3f;
  static constexpr float kCutTurnSeconds = 0.25f;
  // The mastery bar is full when this share of the field's pieces is cut.
  static constexpr double kMasteryShare = 0.93;
  static constexpr float kOpenOvershoot = 0.2f;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // One cut piece by the harvester, or by a worker's blade.
  void ActivateGrassCutter(GameEnums::CropType cropType, engine::GameObject& patch,
                           Pickable* pickable, const engine::Vec3& hitPoint);
  void ActivateGrassCutterForWorker(GameEnums::CropType cropType, engine::GameObject& patch,
                                    Pickable* pickable, const engine::Vec3& hitPoint);
  void OnGrassCut(engine::Collider* collider, GameEnums::CropType cropType,
                  engine::GameObject* cutObject);
  void OnGrassCutWorker(engine::Collider* collider, GameEnums::CropType cropType,
                        engine::GameObject* cutObject);
  void OnFlowerPicked(engine::Collider& collider);

  // Vegetables: a loose one touched, a vegetable piece cut, and where it goes.
  void OnPickablePicked(engine::Collider& collider);
  void OnPickablePicked(Pickable& pickable, const engine::Vec3& point);
  void CreatePickableForCart(engine::Collider* collider, Pickable& pickable,
                             const engine::Vec3& point);
  void CreatePickableInField(engine::Collider* collider, Pickable& pickable,
                             const engine::Vec3& point);

  EffectEmitter* GetCuttingParticle(GameEnums::CropType type, engine::GameObject* hitObject);
  engine::Task ResetSpeedAfterSeconds(float delay);
  engine::Task UpgradeTimeCounter(std::function<void()> action);
  void ShopFunctionality();
  void WorkerFunctionality();
  void UpgradeStationFunctionality();
  void SecondarySelingSequence();
  void OnLevelStarted();

  // The value sent to the mastery bar for the current cut count.
  float MasteryValue() const;

  // Scene references.
  engine::Handle<PlayerController> playerController;
  // Field gems driven over are its rewards.
  engine::Handle<GemSpawnSystem> gemSpawnSystem;
  engine::Handle<JoystickMovement> joystickMovement;
  engine::Handle<EffectEmitter> smokeParticles;
  engine::Handle<EffectEmitter> defaultCuttingParticle;
  std::vector<CuttingParticlesData> cuttingParticles;
  engine::Handle<engine::GameObject> shopCube;
  // The marker by name when the scene cannot hand it over while it is built;
  // looked up when the cutter starts.
  std::string shopCubeName;
  float openUpgradePanelAfterSeconds = 0.5f;
  float minimumDistanceToOpenShop = 1.0f;

  GrassCutterHooks hooks;

  // Run-time state.
  bool isHarvesting = false;
  // Hay pieces toward the next hay bundle, and flower pieces toward the next
  // flower bundle: each kind fills its own bundles.
  int pickedGrassCount = 0;
  int pickedFlowerCount = 0;
  int pickedLettuceCount = 0;
  int resetSpeedTweenID = 0;
  engine::Handle<engine::GameObject> curentSecondaryStore;
  bool isHarvesterInShop = false;
  bool isHarvesterInWorkerShop = false;
  bool isHarvesterInUpgrade = false;
  bool isHarvesterInSecondaySelling = false;
  float timeInUpgradeShop = 0.0f;
  GameEnums::CropType currCropType = GameEnums::CropType::None;
  engine::Handle<EffectEmitter> currCuttingParticles;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<FTUEManager> ftueManager;
  engine::Handle<GameManager> gameManager;
  engine::Handle<HarvesterModificationManager> modificationManager;
  engine::Handle<PowerUpManager> powerUpManager;
  engine::Handle<UIManager> uiManager;
  engine::Handle<VegetableManager> vegetableManager;

 private:
  enum class Cutter { Harvester, Worker };

  void Cut(Cutter by, GameEnums::CropType cropType, engine::GameObject& patch, Pickable* pickable,
           const engine::Vec3& hitPoint);
  void CountCut(engine::Collider* collider);
  // Below 100 %, or infinite capacity running.
  bool CartTakesMore() const;
  // A harvested vegetable from its template, or null (logged) without one.
  engine::GameObject* MakeVegetable(GameEnums::VegetableType type, engine::Transform* parent);
  void DropCarrot(engine::GameObject* source, Pickable& pickable, const engine::Vec3& point,
                  float scale);
  void TurnAndHide(engine::GameObject& cutObject);
  // Stops the station opening and the speed reset; a reset that was still
  // waiting ends at once, so the harvester does not stay in its cutting state.
  void StopCutterTasks();
  void EndSpeedReset();
  void OpenStation(void (GrassCutter::*functionality)());
  bool StationTouchHolds() const;
  bool IsShopLocked() const;
  bool IsWorkerShopLocked() const;
  void EnterPlatform();
  void EnterLevel();
  void EnterFactories();
  void CollectGem(engine::GameObject& gem);
  void SwitchPlatformColliders(engine::GameObject& platform);
  void RaiseExtraSell(bool toggle);
  void RaiseToggleArrow(bool toggle);

  bool speedResetWaiting_ = false;
  bool subscribed_ = false;
};

}  // namespace game
