/*
 * Writes the bonus level's time limit into the announcement each time it is shown. The go button
 * logs the start, raises the start event and hides the panel.
 */
#include "game/ui/hud/BonusLevelIntroPanel.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "engine/ui/Text.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelData.h"

namespace game {

void BonusLevelIntroPanel::Show() {
  GameManager* gm = gameManager.get();
  LevelData* data = gm ? gm->GetCurrLevelData() : nullptr;
  // Without a manager or level data the text reads 0 sec instead of failing.
  if (engine::Text* text = collectText.get())
    text->SetText("Collect as many coins in " + std::to_string(data ? data->levelTime : 0) +
                  " sec");
  UiScreen::Show();
}

void BonusLevelIntroPanel::ShowPanel() {
  engine::Tween::Of(world()).Scale(gameObject().handle(), 1.0f, 0.5f);
}

void BonusLevelIntroPanel::OnGoButtonClicked() {
  if (AnalyticsManager* analytics = analyticsManager.get()) analytics->LogBonusLevelStarted();
  // The HUD listens to this event and runs its BonusLevelStarted.
  if (GameManager* gm = gameManager.get()) gm->OnBonusLevelStarted.Raise();
  Hide();
}

}  // namespace game
