#include "game/world/PlatformWalkableArea.h"

#include <algorithm>

#include "engine/nav/NavMeshLink.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Bounds.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/LevelWalkableArea.h"

namespace game {
namespace {

// Each end reaches this far past the seam, onto ground that is walkable
// beyond the clearance.
constexpr float kLinkReach = kWorkerClearance + 0.2f;

// A link across the gate's seam with the platform side: the gate is a thin
// box across the way in, the seam runs along its longer side.
void AddGateLink(engine::World& world, const GroundPiece& gate,
                 const std::vector<GroundPiece>& platform) {
  engine::Vec2 size = gate.max - gate.min, mid = (gate.min + gate.max) * 0.5f;
  const bool acrossX = size.x >= size.y;
  // The side of the gate that touches the platform's ground.
  engine::Vec2 toPlatform = acrossX ? engine::Vec2(0.0f, -1.0f) : engine::Vec2(-1.0f, 0.0f);
  for (const GroundPiece& g : platform)
    if (g.Contains(mid - toPlatform * (acrossX ? size.y : size.x), 0.01f)) toPlatform = -toPlatform;
  const float halfThick = (acrossX ? size.y : size.x) * 0.5f;
  engine::Vec2 seam = mid + toPlatform * halfThick;
  // As wide as the platform ground it opens from, less the clearance.
  float width = acrossX ? size.x : size.y;
  for (const GroundPiece& g : platform)
    if (g.Contains(seam + toPlatform * 0.01f, 0.01f))
      width = std::min(width, acrossX ? g.max.x - g.min.x : g.max.y - g.min.y);
  auto* link = world.CreateObject("FieldGateLink")->AddComponent<engine::NavMeshLink>();
  engine::Vec2 a = seam + toPlatform * kLinkReach, b = seam - toPlatform * kLinkReach;
  link->SetStartPoint({a.x, gate.top, a.y});
  link->SetEndPoint({b.x, gate.top, b.y});
  link->SetWidth(std::max(0.0f, width - 2.0f * kWorkerClearance - 1.0f));
}

}  // namespace

engine::NavMeshSurface* BuildPlatformWalkableArea(
    engine::World& world, const std::vector<const engine::GameObject*>& grounds,
    const std::vector<WallBox>& walls, const std::vector<GroundPiece>& gates) {
  auto* surface = world.CreateObject("PlatformWalkable")->AddComponent<engine::NavMeshSurface>();
  surface->settings.cellSize = kWalkableCellSize;
  surface->settings.agentRadius = kWorkerClearance;
  // The walls are the only obstacles: levels and stations come and go.
  surface->settings.carveColliders = false;
  for (const engine::GameObject* g : grounds) surface->AddGroundObject(*g);
  for (const WallBox& w : walls)
    surface->AddObstacleBox(engine::Bounds::FromCenter(w.center, w.size * 0.5f));
  surface->Build();
  std::vector<GroundPiece> platform = GroundPiecesOf(grounds);
  for (const GroundPiece& gate : gates) AddGateLink(world, gate, platform);
  return surface;
}

}  // namespace game
