#include "game/rating/RatingManagementSystem.h"

#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/hub/UIManager.h"
#include "game/model/SavedKeys.h"
#include "game/util/MissingLink.h"

namespace game {

void RatingManagementSystem::Start() {
  if (!Instance) Instance = this;
  if (!gameManager || !hub)
    ReportMissingLinkOnce(reported_, *this, "RatingManagementSystem", "game manager or UI hub");
  // The game manager may be handed in after OnEnable ran in the same batch.
  Listen(true);
}

void RatingManagementSystem::OnDestroy() {
  Listen(false);
  if (Instance == this) Instance = nullptr;
}

void RatingManagementSystem::Listen(bool on) {
  GameManager* gm = gameManager.get();
  if (!gm || listening_ == on) return;
  listening_ = on;
  if (on)
    gm->OnLevelStarted.Add(this, &RatingManagementSystem::LevelStarted);
  else
    gm->OnLevelStarted.Remove(this, &RatingManagementSystem::LevelStarted);
}

void RatingManagementSystem::LevelStarted() {
  Saved<int> counter(world().store(), keys::kLevelsSinceFeedbackPrompt);
  int levels = counter.Get() + 1;
  counter.Set(levels);
  levelSinceFeedback = levels;
}

void RatingManagementSystem::ShowRateUs() {
  if (levelSinceFeedback != showFeedbackPromptAfterLevels) return;
  if (Saved<int>(world().store(), keys::kRateUsScreen).Get() == 1) return;
  Prompt();
}

void RatingManagementSystem::PromptRatingAccordingly() {
  if (ratingPromptShownAfterUpgrade) return;
  ratingPromptShownAfterUpgrade = true;
  Prompt();
}

// The count starts again here as well as in the store, so that the next
// quiet moment of the same level does not ask a second time.
void RatingManagementSystem::Prompt() {
  if (UIManager* ui = hub.get()) ui->OnShowRateUsScreen.Raise();
  levelSinceFeedback = 0;
  Saved<int>(world().store(), keys::kLevelsSinceFeedbackPrompt).Set(0);
}

}  // namespace game
