// Makes the game's component types known to the template loader, so that
// levels and other authored objects can name them.
#pragma once

namespace game {

// Registers every game component type (and the layers their templates
// name). Safe to call more than once.
void RegisterGameComponents();

}  // namespace game
