// The skin shop's lock and the events that tie the shop screen to the
// harvester's paint and ornament. The shop opens at a level the experiments
// choose; crossing it plays a short camera show of the building changing.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/model/CameraSetupData.h"
#include "game/model/GameEnums.h"

namespace engine {
class GameObject;
}

namespace game {

class AbTestingManager;
class CameraManager;
class FollowCamera;
class GameManager;
class UIManager;

class HarvesterModificationManager : public engine::Component {
 public:
  static inline HarvesterModificationManager* Instance = nullptr;

  static inline engine::Event<int> OnSkinChanged;       // preview
  static inline engine::Event<int> OnAccessoryChanged;  // preview
  static inline engine::Event<> OnCloseButtonClicked;
  static inline engine::Event<GameEnums::SkinType> OnChangeDefaultSkin;
  static inline engine::Event<GameEnums::AccessoryType> OnChangeDefaultAccessory;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Null for an index without a material.
  std::shared_ptr<engine::Material> GetSkin(int index) const;
  // True, and the shop unlocked, when `level` (excluding bonus levels) is the unlock level.
  bool CheckIfShopUnlocked(int level);
  void OnUnlockLevelAchieved();

  // The building's two looks; the meshes are the parts that shrink and grow.
  engine::GameObject* shopLocked = nullptr;
  engine::GameObject* shopLockedMesh = nullptr;
  engine::GameObject* shopUnlocked = nullptr;
  engine::GameObject* shopUnlockedMesh = nullptr;
  std::vector<std::shared_ptr<engine::Material>> harvesterSkins;  // by SkinType value
  CameraSetupData unlockCameraData;
  int unlockShopAtLevel = 0;
  bool isShopUnlocked = false;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<AbTestingManager> abTestingManager;
  engine::Handle<CameraManager> cameraManager;
  engine::Handle<FollowCamera> followCamera;
  engine::Handle<GameManager> gameManager;
  engine::Handle<UIManager> uiManager;

 private:
  void ShowLook(bool unlocked);
  engine::Task UnlockShow();
};

}  // namespace game
