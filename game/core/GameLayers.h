// The physics layers the game's templates name. They must exist before a
// template that names them is loaded.
#pragma once

namespace game::layers {

inline constexpr const char* kPlayer = "Player";  // the harvester's cutter; crop pieces collide with it

// Adds the game's layers to the engine's registry (idempotent).
void AddGameLayers();

}  // namespace game::layers
