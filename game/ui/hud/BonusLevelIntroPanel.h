// Announces a bonus level: how many seconds there are to collect coins; its
// go button starts the level's countdown.
#pragma once

#include "engine/scene/Object.h"
#include "game/ui/UiScreen.h"

namespace engine {
class Text;
}

namespace game {

class BonusLevelIntroPanel : public UI::Base_UI::UiScreen {
 public:
  using UiScreen::Show;
  void Show() override;
  void ShowPanel();
  void OnGoButtonClicked();

  engine::Handle<engine::Text> collectText;
};

}  // namespace game
