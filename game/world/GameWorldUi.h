// The game scene's canvas: the gameplay HUD widgets, the full-screen stick
// and every screen, handed to the game manager as its scene references.
#pragma once

namespace engine {
class GameObject;
class JsonField;
class World;
}  // namespace engine

namespace game {

class GameManager;

// Returns the layer the station signs go in: under the stick, the HUD and
// the screens, so a sign never takes a tap or covers a panel.
engine::GameObject* BuildGameCanvas(engine::World& world, const engine::JsonField& layout,
                                    GameManager& gm);

}  // namespace game
