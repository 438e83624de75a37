// The game's named layers. Templates, casts and particle collisions refer to
// them by name; the numbers stay fixed so saved layouts keep their meaning.
#pragma once

namespace game {

constexpr int kUiLayer = 5;
constexpr int kPlayerLayer = 8;  // the harvester and its cutter: crop pieces collide with it

// Names the layers in the engine's registry; safe to call more than once.
void RegisterGameLayers();

// The layer of the objects that make up the user interface (registered on first use).
int UiLayer();

}  // namespace game
