// Announces a bonus level: how many seconds there are to collect coins; its
// go button starts the level's countdown.
#pragma once

#include "engine/scene/Object.h"
#include "game/hub/UiScreen.h"

namespace engine {
class Text;
}

namespace game {

class AnalyticsManager;
class GameManager;

class BonusLevelIntroPanel : public UI::Base_UI::UiScreen {
 public:
  using UiScreen::Show;
  void Show() override;
  void ShowPanel();
  void OnGoButtonClicked();

  engine::Handle<engine::Text> collectText;
  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<AnalyticsManager> analyticsManager;
  engine::Handle<GameManager> gameManager;
};

}  // namespace game
