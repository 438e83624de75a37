// The game's named layers. Templates, casts and particle collisions refer to
// them by name; the numbers stay fixed so saved layouts keep their meaning.
// They must be registered before a template that names them is loaded.
#pragma once

namespace game {

namespace layers {
inline constexpr const char* kUi = "UI";
inline constexpr const char* kPlayer =
    "Player";  // the harvester's cutter; crop pieces collide with it
}  // namespace layers

constexpr int kUiLayer = 5;
constexpr int kPlayerLayer = 8;

// Names the layers in the engine's registry; safe to call more than once.
void RegisterGameLayers();

// The layer of the objects that make up the user interface (registered on first use).
int UiLayer();

}  // namespace game
