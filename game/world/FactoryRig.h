// Builds the five idle factories on the factory area from
// config/factories.json (buildings per level, crates, area pads, signs,
// boundary lines, the quick-sell coins and the labels over them), their
// manager, and their screens (info card, unlock announcement, offline
// income, factories full), and hands every one its collaborators.
#pragma once

namespace engine {
class Camera;
class GameObject;
class World;
}  // namespace engine

namespace game {

class GameManager;
class IdleFactoryManager;

// After the canvas, the steering (cameras) and the cart (coin flights) are
// built; `camera` is the one the coins above the factories are tapped through.
IdleFactoryManager* BuildFactories(engine::World& world, GameManager& gm,
                                   engine::GameObject& canvas, engine::Camera* camera);

}  // namespace game
