// The first-time tutorial's shared state: which step the player is on and the
// flags the HUD, the cutter, the cart and the next-level spot read and write.
// The step keys survive restarts; the flags start afresh on every run.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/model/SavedKeys.h"

namespace engine {
class GameObject;
}

namespace game {

class UIManager;

class FTUEManager : public engine::Component {
 public:
  static inline FTUEManager* instance = nullptr;

  // Step values of `state`.
  static constexpr int kNone = -1;
  static constexpr int kGoToField = 0;
  static constexpr int kGoToSellingPoint = 1;
  static constexpr int kGoToUpgradeStation = 2;
  static constexpr int kGoToMap = 3;

  // The step keys by their tutorial names.
  static constexpr const IntKey& moveToFields = keys::kMoveToFields;
  static constexpr const IntKey& moveToShop = keys::kMoveToShop;
  static constexpr const IntKey& moveToUpgradeShop = keys::kMoveToUpgradeShop;
  static constexpr const IntKey& moveToMap = keys::kMoveToMap;
  static constexpr const IntKey& showUpgradeHandPointer = keys::kShowUpgradeHandPointer;
  static constexpr const IntKey& showTruckHandPointer = keys::kShowTruckHandPointer;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // What the arrow points at for the current step (none before step 1).
  engine::GameObject* ArrowTarget() const;

  // Arrow targets, set in the scene.
  engine::GameObject* shop = nullptr;
  engine::GameObject* upgradeShop = nullptr;
  engine::GameObject* map = nullptr;
  float rotationSpeed = 0.0f;

  int state = kNone;
  bool dontToggle = false;
  bool forirstTime = true;
  bool upgradeShownForOnce = false;
  bool infiniteCapacityShownForFirstTime = false;
  bool needToShowArrowForNextLevel = false;
  bool needToShowArrowForUpgrade = false;
  bool nextLevelEnabledThroughMap = false;
  bool harvesterInFields = true;
  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<UIManager> uiManager;
};

// The play time of the current level, for the level-time report.
class SessionTimer : public engine::Component {
 public:
  static inline SessionTimer* Instance = nullptr;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  float GetSessionTime() const { return sessionTimer; }
  void ResetTimer() { sessionTimer = 0.0f; }

  float sessionTimer = 0.0f;
};

}  // namespace game
