// One slot of the worker shop panel: the locked face with its unlock button
// and price, the unlocked face with the current and next pictures, the level
// bar and the two upgrade buttons.
#pragma once

#include "engine/scene/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

struct Worker {
  engine::Handle<engine::GameObject> locked, unlocked;
  engine::Handle<engine::Button> upgradeButton, upgradeRVButton;
  engine::Handle<engine::Text> fullyUpgradeText, upgradePrice;
  engine::Handle<engine::GameObject> bar;
  engine::Handle<engine::Image> barFill;
  engine::Handle<engine::Image> currentWorkerImage, nextWorkerImage;
  engine::Handle<engine::Text> powerText, currentLevelText, nextLevelText, unlockAtLevelText;
  engine::Handle<engine::Button> unlockButton;
  engine::Handle<engine::Image> unlockImage;
  engine::Handle<engine::Text> unlockPrice;
};

}  // namespace game
