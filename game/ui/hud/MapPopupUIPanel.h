// The level map popup at the next-level spot: says whether the next level is
// unlocked and, when it is, its next button takes the player there.
#pragma once

#include "engine/scene/Object.h"
#include "game/hub/UiScreen.h"
#include "game/ui/hud/LevelMapPath.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class AdsManager;
class FTUEManager;
class GameManager;
class UIManager;
class LevelMapPath;

class MapPopupUIPanel : public UI::Base_UI::UiScreen {
 public:
  void OnEnable() override;

  void DecideShowingButton();
  void OnNextClicked();
  void LoadNextLevel();
  void SkipPressed();

  engine::Handle<engine::Button> NextButton;
  engine::Handle<engine::Text> NextLevel;
  engine::Handle<engine::GameObject> nextLevelPopup;
  // The trail of levels drawn on the map; optional.
  engine::Handle<LevelMapPath> path;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<AdsManager> adsManager;
  engine::Handle<FTUEManager> ftueManager;
  engine::Handle<GameManager> gameManager;
  engine::Handle<UIManager> uiManager;
};

}  // namespace game
