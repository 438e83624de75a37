// The factory screens on the game canvas: the info card, the unlock
// announcement, the offline-income screen and the factories-full screen.
// Each screen's look is one function here, so it can be restyled alone.
#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class GameManager;
class IdleFactoryManager;

void BuildFactoryPanels(engine::World& world, GameManager& gm, engine::GameObject& canvas,
                        IdleFactoryManager& factories);

}  // namespace game
