#include "game/core/PlayAreaWalls.h"

#include <algorithm>
#include <string>

#include "engine/physics/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

// Ground this close beyond an edge carries on from it.
constexpr float kTouching = 0.01f;
// Stretches of wall shorter than this are left out.
constexpr float kShortest = 0.05f;

// One side of a piece: the edge lies at `at` on axis `fixed` (0: x, 1: z)
// and runs from lo to hi along the other axis; `outward` is +1 or -1.
struct Side {
  int fixed = 0;
  float at = 0.0f;
  float outward = 1.0f;
  float lo = 0.0f, hi = 0.0f;
};

std::vector<Side> SidesOf(const GroundPiece& g) {
  return {{0, g.max.x, 1.0f, g.min.y, g.max.y},
          {0, g.min.x, -1.0f, g.min.y, g.max.y},
          {1, g.max.y, 1.0f, g.min.x, g.max.x},
          {1, g.min.y, -1.0f, g.min.x, g.max.x}};
}

// A point given as (along the side, across it).
Vec2 PointOf(const Side& side, float along, float across) {
  return side.fixed == 0 ? Vec2(across, along) : Vec2(along, across);
}

struct Span {
  float lo, hi;
};

// The stretches of the side that no other ground carries on from.
std::vector<Span> OpenStretches(const Side& side, const GroundPiece& self,
                                const std::vector<const GroundPiece*>& all) {
  std::vector<Span> covered;
  float beyond = side.at + side.outward * kTouching;
  int along = 1 - side.fixed;
  for (const GroundPiece* g : all) {
    if (g == &self || beyond < g->min[side.fixed] || beyond > g->max[side.fixed]) continue;
    float lo = std::max(side.lo, g->min[along]);
    float hi = std::min(side.hi, g->max[along]);
    if (hi > lo) covered.push_back({lo, hi});
  }
  std::sort(covered.begin(), covered.end(),
            [](const Span& a, const Span& b) { return a.lo < b.lo; });
  std::vector<Span> open;
  float from = side.lo;
  for (const Span& c : covered) {
    if (c.lo - from > kShortest) open.push_back({from, c.lo});
    from = std::max(from, c.hi);
  }
  if (side.hi - from > kShortest) open.push_back({from, side.hi});
  return open;
}

bool OnGround(Vec2 p, const std::vector<const GroundPiece*>& all) {
  for (const GroundPiece* g : all)
    if (g->Contains(p, -kTouching)) return true;
  return false;
}

// A wall just outside the stretch. Its ends reach on by one thickness where
// that corner is water, so two walls meeting at an outer corner close it;
// where ground goes on there, the wall stops short of it.
WallBox WallAlong(const Side& side, Span s, float top, const std::vector<const GroundPiece*>& all,
                  const WallSettings& w) {
  float across = side.at + side.outward * w.thickness * 0.5f;
  float half = w.thickness * 0.5f;
  if (!OnGround(PointOf(side, s.lo - half, across), all)) s.lo -= w.thickness;
  if (!OnGround(PointOf(side, s.hi + half, across), all)) s.hi += w.thickness;
  Vec2 mid = PointOf(side, (s.lo + s.hi) * 0.5f, across);
  Vec2 extent = side.fixed == 0 ? Vec2(w.thickness, s.hi - s.lo) : Vec2(s.hi - s.lo, w.thickness);
  float bottom = top - w.depth, roof = top + w.height;
  return {Vec3(mid.x, (bottom + roof) * 0.5f, mid.y), Vec3(extent.x, roof - bottom, extent.y)};
}

}  // namespace

std::vector<WallBox> WallsAround(const std::vector<GroundPiece>& own,
                                 const std::vector<GroundPiece>& neighbours,
                                 const WallSettings& settings) {
  std::vector<const GroundPiece*> all;
  for (const GroundPiece& g : own) all.push_back(&g);
  for (const GroundPiece& g : neighbours) all.push_back(&g);
  std::vector<WallBox> walls;
  for (const GroundPiece& g : own)
    for (const Side& side : SidesOf(g))
      for (Span s : OpenStretches(side, g, all))
        walls.push_back(WallAlong(side, s, g.top, all, settings));
  return walls;
}

std::vector<GroundPiece> GroundPiecesOf(const std::vector<const engine::GameObject*>& objects,
                                        const engine::Transform* frame) {
  std::vector<GroundPiece> pieces;
  engine::Mat4 toFrame = frame ? frame->worldToLocalMatrix() : engine::Mat4(1.0f);
  for (const engine::GameObject* go : objects) {
    if (!go) continue;
    for (const engine::BoxCollider* box : go->GetComponents<engine::BoxCollider>()) {
      engine::Bounds b = box->bounds().Transformed(toFrame);
      if (b.empty() || box->isTrigger()) continue;
      pieces.push_back({Vec2(b.min.x, b.min.z), Vec2(b.max.x, b.max.z), b.max.y});
    }
  }
  return pieces;
}

engine::GameObject* BuildWalls(engine::World& world, const std::vector<WallBox>& walls,
                               engine::Transform* parent) {
  engine::GameObject* group = world.CreateObject("Boundaries", parent);
  for (size_t i = 0; i < walls.size(); ++i) {
    engine::GameObject* wall =
        world.CreateObject("Boundary_" + std::to_string(i), &group->transform());
    wall->transform().SetLocalPosition(walls[i].center);
    wall->AddComponent<engine::BoxCollider>()->SetSize(walls[i].size);
    wall->SetTag("Boundary");
  }
  return group;
}

}  // namespace game
