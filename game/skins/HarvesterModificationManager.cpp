/*
 * Decides whether the skin shop is open, shows the matching building and plays the change from
 * locked to open. Start settles the state for the current level and gives a new player the default
 * skin. During play, CheckIfShopUnlocked only records the unlock; the building changes when
 * OnUnlockLevelAchieved starts the show. The show takes the camera away from following, swaps the
 * two looks through tweens and then hands the camera back.
 */
#include "game/skins/HarvesterModificationManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#include "engine/time/Task.h"
#include "engine/time/Tween.h"
#include "game/core/GameManager.h"
#include "game/harvester/CameraManager.h"
#include "game/harvester/FollowCamera.h"
#include "game/hub/UIManager.h"
#include "game/model/SavedKeys.h"
#include "game/services/AbTestingManager.h"

namespace game {
namespace {

constexpr float kShowDelaySeconds = 1.0f;
constexpr float kMorphSeconds = 0.5f;
constexpr float kPulseSeconds = 2.0f;
constexpr float kPulseScale = 1.1f;

void SetFollowing(const engine::Handle<FollowCamera>& followCamera, bool follow) {
  if (FollowCamera* camera = followCamera.get())
    follow ? camera->StartFollowing() : camera->StopFollowing();
}

}  // namespace

void HarvesterModificationManager::Awake() { engine::ClaimInstance(Instance, this); }

void HarvesterModificationManager::OnDestroy() { engine::ReleaseInstance(Instance, this); }

void HarvesterModificationManager::Start() {
  // Read before the comparison below, which depends on it; without the manager the level already
  // set on the component stands.
  if (AbTestingManager* ab = abTestingManager.get())
    unlockShopAtLevel = ab->GetShopPlacementLevel();
  GameManager* gm = gameManager.get();
  // Strictly less, because the unlock level itself is left to CheckIfShopUnlocked. With an unlock
  // level of 5, the shop starts locked at level 5 and open at level 6. Without a game manager it
  // starts locked.
  isShopUnlocked = gm && unlockShopAtLevel < gm->LevelNumberExcludingBonus();
  ShowLook(isShopUnlocked);

  engine::KeyValueStore& store = world().store();
  Saved<int> defaultOwned(store, keys::OwnedKey(GameEnums::SkinType::Default), 0);
  // Still 0 only until the default skin has been granted, so later starts leave the player's own
  // selection alone.
  if (defaultOwned.Get() == 0) {
    defaultOwned.Set(1);
    Saved<std::string>(store, keys::kCurrentSkinSelect).Set("Default");
    Saved<std::string>(store, keys::kCurrentAccessorySelect).Set("Default");
  }
  if (uiManager.get()) uiManager.get()->UpdateBuyingState.Raise();
}

std::shared_ptr<engine::Material> HarvesterModificationManager::GetSkin(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= harvesterSkins.size()) return nullptr;
  return harvesterSkins[static_cast<size_t>(index)];
}

bool HarvesterModificationManager::CheckIfShopUnlocked(int level) {
  // Only the exact level matches, so levels after it return false although the shop is open.
  if (level != unlockShopAtLevel) return false;
  isShopUnlocked = true;
  return true;
}

void HarvesterModificationManager::ShowLook(bool unlocked) {
  if (shopLocked) shopLocked->SetActive(!unlocked);
  if (shopUnlocked) shopUnlocked->SetActive(unlocked);
}

void HarvesterModificationManager::OnUnlockLevelAchieved() { StartTask(UnlockShow()); }

engine::Task HarvesterModificationManager::UnlockShow() {
  SetFollowing(followCamera, false);
  if (CameraManager* cameras = cameraManager.get()) cameras->SetupCamera(unlockCameraData);
  co_await engine::WaitForSeconds(kShowDelaySeconds);
  // The tween may finish after this component is gone, so the callback holds a handle and checks
  // it instead of capturing this.
  engine::Handle<HarvesterModificationManager> self = handleAs<HarvesterModificationManager>();
  auto grow = [self] {
    HarvesterModificationManager* m = self.get();
    if (!m) return;
    m->ShowLook(true);
    engine::GameObject* mesh = m->shopUnlockedMesh;
    if (!mesh) return;
    // The open building has just been made active, so its mesh is set to nothing first and then
    // grows to full size.
    mesh->transform().SetLocalScale(engine::Vec3(0.0f));
    engine::Tween::Scale(mesh, engine::Vec3(1.0f), kMorphSeconds)
        .ease(engine::Ease::OutBack)
        .onComplete([mesh] {
          // Started only after the growth ends, so two tweens do not drive the scale together; it
          // then swings between 1 and 1.1 without end.
          engine::Tween::Scale(mesh, engine::Vec3(kPulseScale), kPulseSeconds)
              .loops(-1, engine::LoopType::PingPong);
        });
  };
  if (shopLockedMesh)
    engine::Tween::Scale(shopLockedMesh, engine::Vec3(0.0f), kMorphSeconds).onComplete(grow);
  else
    grow();
  // Covers the shrinking and the growing, half a second each, so the camera follows again about
  // when the building reaches full size.
  co_await engine::WaitForSeconds(kShowDelaySeconds);
  SetFollowing(followCamera, true);
}

}  // namespace game
