// The unlock screen: after a level, it announces that the garage (the skin
// shop) or a farmer (a worker) has been unlocked, holds the harvester and
// the HUD while it shows, and tells the game manager when the player
// confirms it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Task.h"
#include "game/model/GameEnums.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class GameManager;
class UIManager;

// A sprite name and its tint.
struct UnlockSprite {
  std::string sprite = "rounded";
  engine::Vec4 color{1.0f};
};

class ShopUnlockPanel : public engine::Component {
 public:
  static constexpr float kInSeconds = 1.0f;
  static constexpr float kOutSeconds = 0.25f;

  void Show(GameEnums::BuildingType buildingType);
  void OnUnlockShopClicked();
  bool IsShowing() const;

  // Scene widgets and sprites.
  engine::Handle<engine::GameObject> panel;
  engine::Handle<engine::GameObject> background;
  engine::Handle<engine::GameObject> particles;
  engine::Handle<engine::Image> unlockImage;
  engine::Handle<engine::Image> topImage;
  UnlockSprite shopSprite, workerSprite, worker2Sprite, shopTopSprite, workerTopSprite;
  engine::Handle<engine::Text> unlockText;
  GameEnums::BuildingType currentBuildingType = GameEnums::BuildingType::Shop;

  // Collaborators, set by the scene builder.
  engine::Handle<GameManager> gameManager;
  engine::Handle<UIManager> ui;
  // The worker roster comes with its own manager: which worker (0 or 1)
  // the level unlocks; unset, the first.
  struct Hooks {
    std::function<int(int level)> workerUnlockedAt;
  } hooks;

 private:
  void SetHudShown(bool shown);
  engine::Task ShowBackgroundLater();
  engine::Task CloseLater();
  bool closing_ = false;
};

}  // namespace game
