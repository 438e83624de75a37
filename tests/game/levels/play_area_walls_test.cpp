// The walls around the ground: every outer edge is walled all along and at
// its corners, edges where ground carries on (the piece's own or a
// neighbour's) stay open, and no wall stands on any ground.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/PlayAreaWalls.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::GroundPiece;
using game::WallBox;

GroundPiece Piece(Vec2 min, Vec2 max) { return {min, max, 0.0f}; }

bool InWall(Vec2 p, const std::vector<WallBox>& walls, float margin = 0.0f) {
  for (const WallBox& w : walls) {
    Vec3 lo = w.center - w.size * 0.5f, hi = w.center + w.size * 0.5f;
    if (p.x >= lo.x - margin && p.x <= hi.x + margin && p.y >= lo.z - margin &&
        p.y <= hi.z + margin)
      return true;
  }
  return false;
}

bool OnGround(Vec2 p, const std::vector<GroundPiece>& ground, float margin = 0.0f) {
  for (const GroundPiece& g : ground)
    if (g.Contains(p, margin)) return true;
  return false;
}

// Points this close to an edge could go either way.
constexpr float kEdge = 0.05f;

// Around every piece of `own`, half a wall's thickness outside its edges
// and corners: a wall wherever there is no ground, none where there is.
void ExpectClosedAndClear(const std::vector<GroundPiece>& own,
                          const std::vector<GroundPiece>& neighbours,
                          const std::vector<WallBox>& walls) {
  std::vector<GroundPiece> all = own;
  all.insert(all.end(), neighbours.begin(), neighbours.end());
  const float out = 0.5f, step = 0.25f;
  for (const GroundPiece& g : own) {
    Vec2 lo = g.min - Vec2(out), hi = g.max + Vec2(out);
    std::vector<Vec2> ring;
    for (float x = lo.x; x <= hi.x + 1e-3f; x += step) {
      ring.push_back({x, lo.y});
      ring.push_back({x, hi.y});
    }
    for (float z = lo.y; z <= hi.y + 1e-3f; z += step) {
      ring.push_back({lo.x, z});
      ring.push_back({hi.x, z});
    }
    for (Vec2 p : ring) {
      bool ground = OnGround(p, all, -kEdge);
      bool wall = InWall(p, walls, -kEdge);
      if (ground != OnGround(p, all, kEdge) || wall != InWall(p, walls, kEdge)) continue;
      EXPECT_NE(wall, ground) << p.x << ", " << p.y;
    }
  }
  // Nothing of a wall reaches onto ground.
  for (const WallBox& w : walls) {
    Vec2 lo(w.center.x - w.size.x * 0.5f + 0.01f, w.center.z - w.size.z * 0.5f + 0.01f);
    Vec2 hi(w.center.x + w.size.x * 0.5f - 0.01f, w.center.z + w.size.z * 0.5f - 0.01f);
    for (Vec2 p : {lo, hi, Vec2(lo.x, hi.y), Vec2(hi.x, lo.y), (lo + hi) * 0.5f})
      EXPECT_FALSE(OnGround(p, all, -kEdge)) << "wall at " << w.center.x << ", " << w.center.z;
  }
}

TEST(PlayAreaWalls, ALoneFieldIsWalledAllRound) {
  std::vector<GroundPiece> field{Piece({-10, -3}, {10, 25})};
  std::vector<WallBox> walls = game::WallsAround(field, {});
  EXPECT_EQ(walls.size(), 4u);
  ExpectClosedAndClear(field, {}, walls);
  for (const WallBox& w : walls) {
    // From a metre below the ground to two above it.
    EXPECT_FLOAT_EQ(w.center.y - w.size.y * 0.5f, -1.0f);
    EXPECT_FLOAT_EQ(w.center.y + w.size.y * 0.5f, 2.0f);
  }
}

TEST(PlayAreaWalls, WhereGroundCarriesOnTheEdgeStaysOpen) {
  // A platform, a narrower link north of it, and the field slot beyond
  // (a neighbour: walled by the levels, not here), plus a side area that
  // overlaps the platform's edge.
  std::vector<GroundPiece> own{Piece({-12, -28}, {12, -12}), Piece({-7, -12}, {7, -3}),
                               Piece({-18, -23}, {-11, -17})};
  std::vector<GroundPiece> slot{Piece({-10, -3}, {10, -2})};
  std::vector<WallBox> walls = game::WallsAround(own, slot);
  ExpectClosedAndClear(own, slot, walls);
  // The way from the link into the slot is open, the slot itself unwalled.
  EXPECT_FALSE(InWall({0.0f, -2.5f}, walls));
  EXPECT_FALSE(InWall({9.5f, -1.5f}, walls));
}

TEST(PlayAreaWalls, AFieldStaysOpenOnlyWhereItMeetsTheLink) {
  std::vector<GroundPiece> field{Piece({-22, -3}, {22, 95})};
  std::vector<GroundPiece> link{Piece({-7, -12}, {7, -3})};
  std::vector<WallBox> walls = game::WallsAround(field, link);
  ExpectClosedAndClear(field, link, walls);
  EXPECT_TRUE(InWall({-8.0f, -3.5f}, walls));
  EXPECT_FALSE(InWall({-6.5f, -3.5f}, walls));
}

}  // namespace
