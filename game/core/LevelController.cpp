// Spawning levels in progression order with the tier wrap, placement, field
// gems and price calibration.
#include "game/core/LevelController.h"

#include "engine/core/JsonField.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/LevelData.h"
#include "game/core/LevelWalkableArea.h"
#include "game/economy/EconomyManager.h"
#include "game/gems/GemSpawnSystem.h"
#include "game/model/SavedKeys.h"
#include "game/services/AbTestingManager.h"
#include "game/util/TolvaUtils.h"

namespace game {

// Turns the saved level count into the next level object: SpawnNextLevel picks the list, wraps the
// count into an index, instantiates the template, then adds walls, walkable area, position, gems
// and prices. The outgoing level stays reachable through previousLevel until DestroyPreviousLevel
// runs, directly or after HideLevel's wait. There is one such handle, so the old level has to be
// destroyed before another spawn overwrites it. Lists set before Awake are kept, and a failed load
// leaves none, which makes SpawnNextLevel log and return.
void LevelController::Awake() {
  if (!progressions.empty()) return;
  try {
    progressions = LoadProgressionLevels();
  } catch (const engine::ResourceError& e) {
    engine::Log::Error("LevelController: ", e.what(), "; no level can be spawned");
  }
}

// With three lists, selector 5 is out of range, so the default from a fresh Config is used, or
// list 0 if that default lies outside 0..2 as well. The pointer goes into progressions, so it is
// valid only while that vector is unchanged.
const ProgressionLevels* LevelController::ActiveList() {
  if (progressions.empty()) return nullptr;
  int selector = AbTestingManager::AbConfig.ab_level_progression;
  if (selector >= 0 && static_cast<size_t>(selector) < progressions.size())
    return &progressions[selector];
  int fallback = Config{}.ab_level_progression;
  if (fallback < 0 || static_cast<size_t>(fallback) >= progressions.size()) fallback = 0;
  if (complainedSelector_ != selector) {
    complainedSelector_ = selector;
    engine::Log::Warn("LevelController: ab_level_progression ", selector, " is not one of the ",
                      progressions.size(), " lists; using list ", fallback);
  }
  return &progressions[static_cast<size_t>(fallback)];
}

LevelData* LevelController::GetCurrentLevelData() const { return currentLevelData.get(); }

// atOrigin must be worked out first, because currentLevelIndex stops being -1 further down. When
// no level can be created, the previous level's crops are still reset and currentLevel ends up
// empty.
void LevelController::SpawnNextLevel() {
  GameManager* gm = gameManager.get();
  // The first spawn of a run and a retry after a failure put the level in place
  // at once.
  bool atOrigin = currentLevelIndex == -1 || !gm || !gm->isLevelSuccessfull;
  engine::Log::Info("Current level: ", currentLevelIndex);
  const ProgressionLevels* list = ActiveList();
  if (!list || list->levels.empty()) {
    engine::Log::Error("LevelController: no progression list; no level spawned");
    return;
  }
  totalLevels = static_cast<int>(list->levels.size());
  // The saved count is read here and not advanced. UpdateTier divides by totalLevels, so that has
  // to be set from a non-empty list beforehand.
  int level = Saved<int>(world().store(), keys::kLevel);
  UpdateTier(level);

  // The double modulo keeps the index within the list: with 12 levels, a count of 25 gives 1 and a
  // count of -1 gives 11.
  previousLevel = currentLevel;
  // A damaged save could hold a negative count; it still names a list entry.
  currentLevelIndex = ((level % totalLevels) + totalLevels) % totalLevels;
  engine::GameObject* created = CreateLevel(*list, currentLevelIndex);
  // Walls come before the walkable area, since the surface is carved by the level's own walls when
  // it is built.
  if (created) {
    AddBoundaries(*created);
    AddLevelWalkableArea(*created);
  }
  currentLevel = created;
  currentLevelData = created ? created->GetComponent<LevelData>() : nullptr;
  if (LevelData* previous = previousLevel ? previousLevel->GetComponent<LevelData>() : nullptr)
    previous->OnResetDataOnLevelCompleted();
  LevelData* data = currentLevelData.get();
  if (!data) return;

  // xPosForPlatform holds the template's side offset up to this point.
  // SetPositionForOtherEntitiesAccordingly then overwrites it with the real x, so it must be read
  // before the move and refreshed after it.
  float x = atOrigin ? 0.0f : data->xPosForPlatform;
  engine::Log::Info("Current level xpos: ", x);
  engine::Vec3 p = created->transform().position();
  created->transform().SetPosition(engine::Vec3(x, p.y, p.z));
  data->SetPositionForOtherEntitiesAccordingly();
  if (gm) gm->SetCurrentLevelData(data);
  if (!data->IsBonusLevel()) StartTask(EnableGemsInField());
  if (Saved<int>(world().store(), keys::kLevelExcludingBonus).Get() >= kFirstCalibratedLevel)
    CalibrateCropPrices(*data);
}

// Acts only on a non-zero multiple of the list length: with 12 levels, a count of 24 gives tier 2
// and 25 changes nothing. Comparing with the stored tier keeps a retry of level 24 from raising
// the event again, and storing it first lets listeners read the new value.
void LevelController::UpdateTier(int level) {
  if (level == 0 || level % totalLevels != 0) return;
  int tier = level / totalLevels;
  Saved<int> stored(world().store(), keys::kCropDifficultyTier);
  if (tier == stored.Get()) return;
  stored.Set(tier);
  if (GameManager* gm = gameManager.get()) gm->UpgradeCropDifficultyTier.Raise();
  if (EconomyManager* economy = economyManager.get()) economy->UpdateCropEconomiesAccordingToTier();
}

// An object without LevelData is destroyed here, so a rejected template leaves nothing behind in
// the world.
engine::GameObject* LevelController::TryInstantiate(const std::string& name) {
  std::string path = ProgressionLevels::LevelResource(name);
  try {
    engine::GameObject* level = engine::ObjectTemplate::Instantiate(world(), path);
    if (level && level->GetComponent<LevelData>()) return level;
    engine::Log::Error("LevelController: '", path, "' has no LevelData; it is not a level");
    if (level) world().Destroy(level);
  } catch (const engine::ResourceError& e) {
    engine::Log::Error("LevelController: cannot load level '", path, "': ", e.what());
  }
  return nullptr;
}

// Index 0 has no fallback, as the first entry is the one that just failed. When the fallback is
// used, currentLevelIndex still holds the index that was asked for.
engine::GameObject* LevelController::CreateLevel(const ProgressionLevels& list, int index) {
  const std::string& name = list.levels[static_cast<size_t>(index)];
  if (engine::GameObject* level = TryInstantiate(name)) return level;
  if (index == 0) return nullptr;
  engine::Log::Warn("LevelController: using the list's first level '", list.levels.front(),
                    "' instead of '", name, "'");
  return TryInstantiate(list.levels.front());
}

// Walls around the level's ground pieces ("LevelGround", "LevelGround_1",
// ...), open where it meets the surroundings once it rests in its slot
// (x = 0, its own height and depth).
void LevelController::AddBoundaries(engine::GameObject& level) const {
  std::vector<const engine::GameObject*> grounds;
  for (const engine::Transform* child : level.transform().children())
    if (child->gameObject().name().rfind("LevelGround", 0) == 0)
      grounds.push_back(&child->gameObject());
  std::vector<GroundPiece> own = GroundPiecesOf(grounds, &level.transform());
  if (own.empty()) return;
  // The surroundings are in world space and the walls in the level's frame, so the resting
  // position is taken off a copy of them. For a level at z = 20, a piece starting at z = 15 starts
  // at -5. Only an offset is removed, which presumes a root that is neither turned nor scaled.
  engine::Vec3 p = level.transform().position();
  engine::Vec2 rest(0.0f, p.z);
  std::vector<GroundPiece> around = surroundings;
  for (GroundPiece& g : around) {
    g.min -= rest;
    g.max -= rest;
    g.top -= p.y;
  }
  BuildWalls(world(), WallsAround(own, around, wallSettings), &level.transform());
}

// The level data is looked up after the wait, so a level destroyed meanwhile ends the task
// quietly. Each index is used directly on gemHotspots, and an empty result from the draw means no
// gems at all.
engine::Task LevelController::EnableGemsInField() {
  co_await engine::WaitForSeconds(0.1);
  LevelData* data = currentLevelData.get();
  if (!data) co_return;
  auto indices = TolvaUtils::GetUniqueRandomNumbers(0, static_cast<int>(data->gemHotspots.size()),
                                                    data->totalGemsToBeEnabled, world().random());
  if (!indices) co_return;
  engine::Transform* parent = data->hotspotParent ? &data->hotspotParent->transform() : nullptr;
  for (int index : *indices) {
    engine::Log::Info(index);
    engine::GameObject* spot = data->gemHotspots[static_cast<size_t>(index)].get();
    GemSpawnSystem* gems = gemSpawnSystem.get();
    if (spot && gems) gems->SpawnFieldGem(spot->transform().position(), parent);
  }
}

void LevelController::CalibrateCropPrices(LevelData& levelData) { levelData.CalibrateCropPrices(); }

// Destroys whichever level previousLevel names when the four seconds are over, not the one it
// named at the start.
engine::Task LevelController::HideLevel() {
  co_await engine::WaitForSeconds(4.0);
  DestroyPreviousLevel();
}

void LevelController::DestroyPreviousLevel() {
  if (engine::GameObject* previous = previousLevel.get()) world().Destroy(previous);
  previousLevel = nullptr;
}

}  // namespace game
