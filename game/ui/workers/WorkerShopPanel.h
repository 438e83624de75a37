// The worker shop panel: per slot, the unlock for coins once the player's
// level allows it, then upgrades step by step for coins or a rewarded video,
// with the bar filling over each tier's three steps and the pictures turning
// over to the next tier. Every press acts once: a slot's buttons ignore
// presses while its animation runs, and a video upgrade waits for its
// video, granting only when it plays to its end.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/time/Task.h"
#include "game/hub/UiScreen.h"
#include "game/ui/workers/Worker.h"

namespace game {

class AdsManager;
class EconomyManager;
class FollowCamera;
class GameManager;
class JoystickMovement;

namespace Worker_AI {
class WorkerManager;
class WorkerUpgradeManager;
}  // namespace Worker_AI

class WorkerShopPanel : public UI::Base_UI::UiScreen {
 public:
  static constexpr int kSlots = 2;
  static constexpr float kStepSeconds = 0.2f;
  static constexpr float kPictureScale = 0.7f;

  void Start() override;
  void OnDestroy() override;

  void ShowPanel(bool toggle);
  void HidePanel();
  void SetPanel();
  void SetWorker(int slot);
  void OnUnlockPressed(int slot);
  void OnUpgradePressed(int slot);
  void OnRVUpgradePressed(int slot);
  void OnRvCompleted();
  engine::Task UpdateTier(int slot, float delay);

  // Whether a slot's animation is running (its buttons wait for it).
  bool IsBusy(int slot) const;
  bool VideoPending() const { return videoPending_; }

  int unlockWorker1At = 0, unlockWorker2At = 0;  // level index from which a slot sells
  std::array<Worker, kSlots> workers;
  std::vector<engine::Vec4> workerSprites;  // the picture's tint per tier, index tier - 1
  int workerIdforRV = -1;

  // Set by the builder.
  engine::Handle<GameManager> gameManager;
  engine::Handle<EconomyManager> economy;
  engine::Handle<AdsManager> ads;
  engine::Handle<Worker_AI::WorkerUpgradeManager> roster;
  engine::Handle<Worker_AI::WorkerManager> building;
  engine::Handle<FollowCamera> followCamera;
  engine::Handle<JoystickMovement> steering;
  bool (*workersOn)() = nullptr;

 private:
  static bool ValidSlot(int slot) { return slot >= 0 && slot < kSlots; }
  int Coins() const;
  int UnlockPrice(int slot) const;
  // The price of step `level` of the slot's worker; none past its list.
  int StepPrice(int slot, int level) const;
  int LevelOf(int slot) const;
  int TierOf(int slot) const;
  void SetUnlockRow(int slot);
  // After the upgrade was paid for (coins or a video).
  void ApplyUpgrade(int slot, bool updateAffordability);
  void ShowFullyUpgraded(int slot);
  void SetPictures(int slot, int tier);
  engine::Task AnimateUnlock(int slot);

  std::array<bool, kSlots> busy_{};
  bool videoPending_ = false;
  bool subscribed_ = false;
};

}  // namespace game
