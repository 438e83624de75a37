// Puts the steering on the harvester and the follow camera and viewpoint
// flights on the camera, and connects the game manager's player and camera
// calls to them.
#pragma once

namespace engine {
class GameObject;
class JsonField;
class World;
}  // namespace engine

namespace game {

class GameManager;

// `layout` is config/world.json: "steering", "harvester" and "camera".
void AttachSteering(engine::World& world, const engine::JsonField& layout, GameManager& gm,
                    engine::GameObject& camera);

}  // namespace game
