// What shows the player the way and the harvester's small animations: the
// arrows from the field to the next-level marker on the platform, the trail
// toward the factories, the tutorial's arrow on the screen, the cart's
// warning lamps and its moving floor. Layout from config/world.json "guides".
#pragma once

namespace engine {
class GameObject;
class JsonField;
class World;
}  // namespace engine

namespace game {

class FTUEManager;
class GameManager;
class UIManager;

// After the harvester's steering and the HUD are built.
void BuildGuides(engine::World& world, const engine::JsonField& layout, GameManager& gm,
                 UIManager& hub, FTUEManager* ftue);

}  // namespace game
