/*
 * Keeps the shop's display models in step with the bought slots by listening to two events of the
 * worker building. Start sets each slot's locked and unlocked model from the roster, and a later
 * purchase plays a shrink followed by a grow. The panel event is followed while the component is
 * enabled.
 */
#include "game/workers/WorkerShopController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "game/workers/WorkerManager.h"
#include "game/workers/WorkerUpgradeManager.h"

namespace game {
namespace {

void Shown(const engine::Handle<engine::GameObject>& go, bool on) {
  if (engine::GameObject* o = go.get()) o->SetActive(on);
}

}  // namespace

void WorkerShopController::OnEnable() {
  // The flag keeps the handler from being added twice, since Start calls this again.
  if (Worker_AI::WorkerManager* m = building.get(); m && !listening_) {
    m->ShowWorkerPanel.Add(this, &WorkerShopController::ToggleBoundary);
    listening_ = true;
  }
}

void WorkerShopController::OnDisable() {
  if (Worker_AI::WorkerManager* m = building.get(); m && listening_)
    m->ShowWorkerPanel.Remove(this, &WorkerShopController::ToggleBoundary);
  // Cleared even when the building is gone, so a later enable can subscribe anew.
  listening_ = false;
}

void WorkerShopController::Start() {
  Worker_AI::WorkerManager* m = building.get();
  if (!m) {
    engine::Log::Warn("WorkerShopController: no worker building; the shop never changes");
    return;
  }
  OnEnable();  // the building may have been wired after this was enabled
  // Added once for the component's life. OnDisable removes the panel handler and leaves this one.
  if (!started_) m->UnlockWorker.Add(this, &WorkerShopController::UnlockWorkerInShop);
  started_ = true;
  int active = roster ? roster->ActiveWorkers() : 0;
  engine::Log::Info("Workers ", active);
  // By slot, so a second slot bought first shows as the bought one.
  for (int id = 1; id <= 2; ++id) {
    // Without a roster both slots show as locked.
    bool bought = roster && roster->IsSlotActive(id);
    Shown(id == 1 ? unlockedWorker1 : unlockedWorker2, bought);
    Shown(id == 1 ? lockedWorker1 : lockedWorker2, !bought);
  }
}

void WorkerShopController::ToggleBoundary(bool shown) {
  Shown(boundary, !shown);
  Shown(workersText, !shown);
}

void WorkerShopController::UnlockWorkerInShop(int id) {
  if (id != 1 && id != 2) return;
  // Handles are copied because the callback below runs after this call has returned.
  engine::Handle<engine::GameObject> unlocked = id == 1 ? unlockedWorker1 : unlockedWorker2;
  engine::Handle<engine::GameObject> locked = id == 1 ? lockedWorker1 : lockedWorker2;
  engine::TweenManager& tweens = engine::Tween::Of(world());
  if (engine::GameObject* u = unlocked.get()) {
    // Scaled to zero before it is activated, so it isn't seen at full size while the locked model
    // is still shrinking.
    u->transform().SetLocalScale(engine::Vec3(0.0f));
    u->SetActive(true);
  }
  // Runs 0.3 seconds later in the usual case. It holds handles and takes the world from the object
  // itself, so it needs neither this component nor a model that still exists.
  auto grow = [unlocked, locked] {
    Shown(locked, false);
    if (engine::GameObject* u = unlocked.get())
      engine::Tween::Of(u->world())
          .Scale(unlocked, kUnlockedScale, kGrowSeconds)
          .ease(engine::Ease::OutBack);
  };
  // With no locked model there is no shrink whose end could start the growth, so it starts at
  // once.
  if (!locked) {
    grow();
    return;
  }
  tweens.Scale(locked, 0.0f, kShrinkSeconds).ease(engine::Ease::InBack).onComplete(grow);
}

}  // namespace game
