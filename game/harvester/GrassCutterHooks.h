// The cutter's calls into parts of the game that plug in later: the booster
// director, the worker building's lock and the HUD's worker
// tutorial. The cutter calls each only when it is set; a query that is not
// set answers as written beside it.
#pragma once

#include <functional>

#include "engine/core/Math.h"

namespace game {

struct GrassCutterHooks {
  struct Booster {
    // BoosterAiSystem.HarvestingTimePass: once per crop the harvester cuts.
    std::function<void()> harvestingTimePass;
  } booster;

  struct Workers {
    // WorkerManager.IsWorkerUnlocked; unset: the saved "UnlockWorker" flag
    // that the worker manager writes when the building unlocks.
    std::function<bool()> isWorkerUnlocked;
  } workers;

  struct Hud {
    std::function<void()> showWorkerTutorial;
  } hud;
};

}  // namespace game
