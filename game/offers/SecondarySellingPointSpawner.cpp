/*
 * Gives each non-bonus level one selling point near the far edge of its ground. Start subscribes
 * to the level start and also places a point itself; later level starts lead to
 * PlaceOnCurrentLevel again. The point is a child of the level object, so its position is reckoned
 * in the level's own space, and current_ serves to recognise a level that already has one.
 */
#include "game/offers/SecondarySellingPointSpawner.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/core/LevelData.h"
#include "game/harvester/SellingPointController.h"

namespace game {
namespace {

// The far end of the level's ground, in the level's own space: the centre
// of the farthest ground piece's far edge.
bool FarEdge(engine::GameObject& level, engine::Vec3& out) {
  bool found = false;
  for (engine::Transform* child : level.transform().children()) {
    engine::GameObject& go = child->gameObject();
    if (go.name().rfind("LevelGround", 0) != 0) continue;
    auto* box = go.GetComponent<engine::BoxCollider>();
    if (!box) continue;
    engine::Vec3 centre = child->localPosition() + box->center();
    // A piece at z 40 with its box centred on it and 20 long has its edge at z 50; the default
    // inset of 2.5 then puts the point at 47.5.
    engine::Vec3 edge(centre.x, centre.y + box->size().y * 0.5f, centre.z + box->size().z * 0.5f);
    if (!found || edge.z > out.z) out = edge;
    found = true;
  }
  return found;
}

}  // namespace

void SecondarySellingPointSpawner::Start() {
  GameManager* gm = gameManager.get();
  if (!gm) {
    engine::Log::Error("SecondarySellingPointSpawner: no GameManager; no secondary points");
    return;
  }
  gm->OnLevelStarted.Add(this, &SecondarySellingPointSpawner::PlaceOnCurrentLevel);
  subscribed_ = true;
  // The first level may have started before this one did.
  PlaceOnCurrentLevel();
}

void SecondarySellingPointSpawner::OnDestroy() {
  // The handler is removed only if Start got as far as adding it.
  if (GameManager* gm = gameManager.get(); gm && subscribed_)
    gm->OnLevelStarted.Remove(this, &SecondarySellingPointSpawner::PlaceOnCurrentLevel);
}

void SecondarySellingPointSpawner::PlaceOnCurrentLevel() {
  GameManager* gm = gameManager.get();
  LevelController* levels = gm ? gm->GetLevelController() : nullptr;
  engine::GameObject* level = levels ? levels->GetCurrentLevelObject() : nullptr;
  LevelData* data = gm ? gm->GetCurrLevelData() : nullptr;
  if (!level || !data || data->IsBonusLevel() || !pointTemplate) return;
  // Start and the level event can both ask for the same level; comparing parents keeps the second
  // request from adding another point.
  if (engine::GameObject* old = current_.get();
      old && old->transform().parent() == &level->transform())
    return;  // this level has its point already
  engine::Vec3 edge;
  if (!FarEdge(*level, edge)) return;
  engine::GameObject* point = pointTemplate(world(), &level->transform());
  if (!point) return;
  point->SetTag("SecondarySelling");
  point->transform().SetLocalPosition(edge - engine::Vec3(0.0f, 0.0f, insetFromFarEdge));
  if (auto* controller = point->GetComponent<SellingPointController>())
    controller->storeNumber = kStoreNumber;
  current_ = point;
}

}  // namespace game
