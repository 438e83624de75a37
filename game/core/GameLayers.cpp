/*
 * Registers the game's two layers by name, and does so on demand when the UI layer is looked up
 * first.
 */
#include "game/core/GameLayers.h"

#include "engine/physics/Layers.h"

namespace game {

void RegisterGameLayers() {
  engine::Layers::Set(kUiLayer, "UI");
  engine::Layers::Set(kPlayerLayer, "Player");
}

int UiLayer() {
  if (engine::Layers::NameToLayer("UI") < 0) RegisterGameLayers();
  return engine::Layers::NameToLayer("UI");
}

}  // namespace game
