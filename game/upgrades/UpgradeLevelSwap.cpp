/*
 * Keeps the visible object of an upgrade line in step with its stored level. The plain path
 * switches objects at once, while a bought or reset level shrinks the old object to 0 and then
 * pops the new one in. Both find their target through ObjectOfLevel and record it in the
 * subclass's Current slot, which names the object to retire next time.
 */
#include "game/upgrades/UpgradeLevelSwap.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"

namespace game {

engine::GameObject* UpgradeLevelSwap::ObjectOfLevel() {
  std::vector<engine::Handle<engine::GameObject>>& levels = LevelObjects();
  int level = CurrentLevel();
  if (static_cast<size_t>(level) >= levels.size()) {
    engine::Log::Warn(gameObject().name(), ": no object for level ", level);
    return nullptr;
  }
  return levels[static_cast<size_t>(level)].get();
}

void UpgradeLevelSwap::EnableObjectDependingOnCurrentLevel() {
  if (engine::GameObject* old = Current().get()) old->SetActive(false);
  engine::GameObject* shown = ObjectOfLevel();
  if (!shown) return;
  shown->transform().SetLocalScale(engine::Vec3(1.0f));
  shown->SetActive(true);
  Current() = shown;
}

void UpgradeLevelSwap::UpgradeItem(GameEnums::UpgradeType upgradeType) {
  if (upgradeType != type_) return;
  engine::GameObject* next = ObjectOfLevel();
  if (!next) return;
  engine::TweenManager& tweens = engine::Tween::Of(world());
  engine::Handle<engine::GameObject> old = Current();
  engine::Handle<engine::GameObject> shown = next->handle();
  Current() = shown;
  auto popIn = [old, shown] {
    // When the level keeps the same object, old and shown are equal and it must not be switched
    // off here.
    if (engine::GameObject* o = old.get(); o && o != shown.get()) o->SetActive(false);
    engine::GameObject* n = shown.get();
    if (!n) return;
    n->transform().SetLocalScale(engine::Vec3(0.0f));
    n->SetActive(true);
    engine::Tween::Of(n->world()).Scale(shown, 1.0f, kSwapSeconds).ease(engine::Ease::OutBack);
  };
  if (!old || old.get() == next) {
    popIn();
    return;
  }
  // A tween still running on the old object, such as its own pop-in, would fight the shrink over
  // the scale.
  tweens.CancelAll(old);
  tweens.Scale(old, 0.0f, kSwapSeconds).onComplete(popIn);
}

}  // namespace game
