// The game scene's canvas: the gameplay HUD widgets, the full-screen stick
// and every screen, handed to the game manager as its scene references.
#pragma once

namespace engine {
class JsonField;
class World;
}  // namespace engine

namespace game {

class GameManager;

void BuildGameCanvas(engine::World& world, const engine::JsonField& layout, GameManager& gm);

}  // namespace game
