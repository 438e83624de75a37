#include "game/ui/hud/BonusLevelIntroPanel.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/LevelData.h"
#include "game/services/AnalyticsManager.h"

namespace game {

void BonusLevelIntroPanel::Show() {
  GameManager* gm = GameManager::Instance;
  LevelData* data = gm ? gm->GetCurrLevelData() : nullptr;
  if (engine::Text* text = collectText.get())
    text->SetText("Collect as many coins in " + std::to_string(data ? data->levelTime : 0) +
                  " sec");
  UiScreen::Show();
}

void BonusLevelIntroPanel::ShowPanel() {
  engine::Tween::Of(world()).Scale(gameObject().handle(), 1.0f, 0.5f);
}

void BonusLevelIntroPanel::OnGoButtonClicked() {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance) analytics->LogBonusLevelStarted();
  if (GameManager* gm = GameManager::Instance) gm->OnBonusLevelStarted.Raise();
  Hide();
}

}  // namespace game
