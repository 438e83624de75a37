// Shows the way: the arrows from the field to the platform with the
// next-level marker, and the trail toward the factories, switched by the UI
// event hub.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class UIManager;

class ArrowTrailsController : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;

  void TogglePlatformArrows(bool toggle);
  void ToggleFactoryArrows(bool toggle);
  void ToggleNextLevelPlatformArea(bool toggle);

  engine::Handle<engine::GameObject> arrowPrent;
  engine::Handle<engine::GameObject> nextLevelArea;
  engine::Handle<engine::GameObject> arrowTrailFactory;
  // Set by the scene builder.
  engine::Handle<UIManager> hub;

 private:
  static void SetShown(const engine::Handle<engine::GameObject>& object, bool shown);
  bool subscribed_ = false;
};

}  // namespace game
