// The next-level spot: a short box cast over it each frame.
#include "game/core/NextLevelDetection.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/hub/UIManager.h"
#include "game/model/SavedKeys.h"
#include "game/tutorial/FTUEManager.h"

namespace game {

// Watches the spot each frame and turns presence into single enter and leave events. Update
// compares Detect's answer with shouldShowPopup, which remembers the last state, so the popup and
// the arrows change only on a transition. Without a collider Detect reports nobody, and without a
// UI or game manager the matching steps are skipped.
void NextLevelDetection::Awake() {
  spot_ = gameObject().GetComponent<engine::Collider>();
  if (!spot_)
    engine::Log::Warn("NextLevelDetection on '", gameObject().name(),
                      "' has no collider; it sees nothing");
}

bool NextLevelDetection::Detect() const {
  const engine::Collider* spot = spot_.get();
  if (!spot) return false;
  engine::Vec3 centre = spot->bounds().center();
  engine::Quat rotation = transform().rotation();
  engine::RaycastHit hit;
  // The spot's own collider may be the hit returned; that doesn't count, and the overlap test
  // below decides instead. Both queries include triggers.
  if (engine::Physics::BoxCast(world(), centre, kHalfExtents, transform().forward(), rotation,
                               m_MaxDistance, layerMask, &hit, engine::QueryTriggers::Collide) &&
      hit.collider != spot)
    return true;
  // A cast never meets what it starts inside, and a harvester parked on the
  // spot is inside the box: that counts as on the spot too.
  for (engine::Collider* c : engine::Physics::OverlapBox(world(), centre, kHalfExtents, rotation,
                                                         layerMask, engine::QueryTriggers::Collide))
    if (c != spot) return true;
  return false;
}

// At most one of the two handlers runs per frame, because present is sampled once.
void NextLevelDetection::Update() {
  bool present = Detect();
  if (present && !shouldShowPopup) OnEntered();
  if (!present && shouldShowPopup) OnLeft();
}

void NextLevelDetection::OnEntered() {
  UIManager* ui = uiManager.get();
  if (ui) ui->animateExtraSellButton.Raise(false);
  if (GameManager* gm = gameManager.get()) gm->ShowMapPopupPanel();
  if (ui && Saved<int>(world().store(), keys::kMoveToMap).Get() == 1) ui->toggleArrow.Raise(false);
  if (ui) ui->togglePlatformArrows.Raise(false);
  // Set even when a manager is missing, otherwise OnEntered would run again every frame.
  shouldShowPopup = true;
}

void NextLevelDetection::OnLeft() {
  UIManager* ui = uiManager.get();
  if (ui) ui->animateExtraSellButton.Raise(true);
  GameManager* gm = gameManager.get();
  if (gm) {
    gm->HideMapPopupPanel();
  }
  // Leaving the spot also ends the tutorial's request for the next-level arrow. The arrows
  // switched off on entry are not switched back on here.
  if (ftueManager.get()) ftueManager.get()->needToShowArrowForNextLevel = false;
  shouldShowPopup = false;
}

}  // namespace game
