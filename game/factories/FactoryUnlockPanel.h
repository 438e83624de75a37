// The announcement after a won level that a factory has become available;
// confirming it hands over to the camera show of that factory (the first
// time, after the arrow trail towards the factories is switched on).
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/factories/FactoryData.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class GameManager;
class UIManager;

class FactoryUnlockPanel : public engine::Component {
 public:
  static constexpr float kArrowFirstDelay = 2.0f;

  void Show(const FactoryData& data);
  void OnUnlockFactoryClicked();
  bool isShowing() const { return showing_; }

  engine::Handle<engine::Text> factoryUnlockedText;
  engine::Handle<engine::Image> factoryUnlockedIcon, factoryUnlockedGraphic;
  engine::Handle<engine::RectTransform> panel;
  engine::Handle<engine::GameObject> background, particles;
  std::string arrowForFactoryShown = "arrowForFactoryShown";

  engine::Handle<GameManager> gameManager;
  engine::Handle<UIManager> uiEvents;

 private:
  void SetGameplayShown(bool shown);
  void StartCameraTransition(float delay);

  bool showing_ = false;
};

}  // namespace game
