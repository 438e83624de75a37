// The harvester's cart in the game scene: the player controller's settings,
// its stack and spawn anchors, the shop parking places and camera views, the
// selling point's item pile, the coin flights and the HUD coin counter, and
// the game manager's player calls into them.
#pragma once

namespace engine {
class JsonField;
class World;
}  // namespace engine

namespace game {

class GameManager;

// `layout` is config/world.json; its "cart" entry holds the settings.
void AttachCart(engine::World& world, const engine::JsonField& layout, GameManager& gm);

}  // namespace game
