// Watches the spot on the platform where the level map opens: while the
// harvester is on it the map popup is up, and it goes away when the
// harvester leaves. The spot is a collider on the same object.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"

namespace engine {
class Collider;
}

namespace game {

class FTUEManager;
class GameManager;
class UIManager;

class NextLevelDetection : public engine::Component {
 public:
  static inline const engine::Vec3 kHalfExtents{1.5f, 2.0f, 1.5f};

  void Awake() override;
  void Update() override;

  // Whether something on `layerMask` is on the spot now.
  bool Detect() const;

  engine::LayerMask layerMask = 0;
  float m_MaxDistance = 0.1f;
  bool shouldShowPopup = false;  // the popup is shown

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<FTUEManager> ftueManager;
  engine::Handle<GameManager> gameManager;
  engine::Handle<UIManager> uiManager;

 private:
  void OnEntered();
  void OnLeft();

  engine::Handle<engine::Collider> spot_;
};

}  // namespace game
