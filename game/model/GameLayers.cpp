/*
 * Binds the game's layer names to fixed numbers, skipping names already registered, so repeated
 * calls change nothing and UiLayer can register them on demand.
 */
#include "game/model/GameLayers.h"

#include "engine/scene/Layers.h"

namespace game {

namespace {
void Name(int layer, const char* name) {
  if (engine::Layers::NameToLayer(name) < 0) engine::Layers::Set(layer, name);
}
}  // namespace

void RegisterGameLayers() {
  Name(kUiLayer, layers::kUi);
  Name(kPlayerLayer, layers::kPlayer);
}

int UiLayer() {
  if (engine::Layers::NameToLayer(layers::kUi) < 0) RegisterGameLayers();
  return engine::Layers::NameToLayer(layers::kUi);
}

}  // namespace game
