// Builds the workers into the game scene: the worker building by its station,
// the two field workers (model, agent, animation, decisions, blade, upgrades)
// at their places on the platform, the roster, the introductory worker, and
// hands each its collaborators and the game manager's worker calls.
#pragma once

namespace engine {
class GameObject;
class JsonField;
class World;
}  // namespace engine

namespace game {

class GameManager;
class GrassCutter;

// The blades' layer: crop pieces are told to collide with it at every level
// start, as they do with the harvester's head.
constexpr int kWorkerLayer = 9;

void BuildWorkers(engine::World& world, const engine::JsonField& layout, GameManager& gm,
                  GrassCutter* cutter, engine::GameObject& camera);

}  // namespace game
