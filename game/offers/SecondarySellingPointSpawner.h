// Puts a secondary selling point at the far end of every new field, so a
// full cart can be sold there (once opened for the level) without driving
// back to the platform. The point rides with its level and goes with it.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace game {

class GameManager;

class SecondarySellingPointSpawner : public engine::Component {
 public:
  using PointFactory = std::function<engine::GameObject*(engine::World&, engine::Transform*)>;
  static constexpr int kStoreNumber = 2;

  void Start() override;
  void OnDestroy() override;

  // Places a point on the current level (the handler of OnLevelStarted).
  void PlaceOnCurrentLevel();
  engine::GameObject* CurrentPoint() const { return current_.get(); }

  // The point's look and trigger, made under the level.
  PointFactory pointTemplate;
  // How far inside the far edge of the field's ground the point stands.
  float insetFromFarEdge = 2.5f;

  engine::Handle<GameManager> gameManager;

 private:
  engine::Handle<engine::GameObject> current_;
  bool subscribed_ = false;
};

}  // namespace game
