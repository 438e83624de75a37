/*
 * Gathers a level's ground pieces and builds one navigation surface from them on the level's root.
 */
#include "game/core/LevelWalkableArea.h"

#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/GameObject.h"

namespace game {

engine::NavMeshSurface* AddLevelWalkableArea(engine::GameObject& level) {
  // An existing surface is returned as it is, without a rebuild, so the walls must be in place
  // before the first call.
  if (auto* existing = level.GetComponent<engine::NavMeshSurface>()) return existing;
  std::vector<const engine::GameObject*> grounds;
  // Only direct children whose names start with "LevelGround" count; deeper ones are not searched.
  for (const engine::Transform* child : level.transform().children())
    if (child->gameObject().name().rfind("LevelGround", 0) == 0)
      grounds.push_back(&child->gameObject());
  if (grounds.empty()) return nullptr;
  auto* surface = level.AddComponent<engine::NavMeshSurface>();
  surface->settings.cellSize = kWalkableCellSize;
  surface->settings.agentRadius = kWorkerClearance;
  // The level is built away from its slot: only its own walls carve it.
  surface->ownObstaclesOnly = true;
  for (const engine::GameObject* g : grounds) surface->AddGroundObject(*g);
  surface->Build();
  return surface;
}

}  // namespace game
