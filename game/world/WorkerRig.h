// Builds the workers into the game scene: the worker building by its station,
// the two field workers (model, agent, animation, decisions, blade, upgrades)
// at their places on the platform, the roster, the introductory worker, and
// hands each its collaborators and the game manager's worker calls.
#pragma once

#include "game/world/SceneManagers.h"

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

// The worker shop's panel goes under `canvas`; the shop and the worker
// tutorial take the economy, the ads and the UI manager from `managers`.
void BuildWorkers(engine::World& world, const engine::JsonField& layout, GameManager& gm,
                  GrassCutter* cutter, engine::GameObject& camera, engine::GameObject& canvas,
                  const SceneManagers& managers);

inline constexpr const char* kWorkerShopSceneName = "worker-shop";

// Opens the worker shop in the first frame, as the harvester's arrival at
// the worker building would (for looking at the panel and its window test).
void OpenWorkerShopAtStart(engine::World& world, GameManager& gm);

}  // namespace game
