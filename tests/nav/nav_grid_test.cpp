// The walkable grid on its own: what is walkable after the agent's radius is
// carved off, which cells join, and the point and ray queries.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/NavGrid.h"

using engine::Bounds;
using engine::NavBuildSettings;
using engine::NavGrid;
using engine::NavObstacle;
using engine::Vec2;
using engine::Vec3;

namespace {

Bounds Slab(Vec2 lo, Vec2 hi, float top = 0.0f) {
  return {Vec3(lo.x, top - 1.0f, lo.y), Vec3(hi.x, top, hi.y)};
}

NavBuildSettings Settings(float cell = 0.25f, float radius = 0.5f) {
  NavBuildSettings s;
  s.cellSize = cell;
  s.agentRadius = radius;
  return s;
}

NavObstacle Post(Vec2 at, float radius, float bottom, float top) {
  return NavObstacle::Capsule(at, at, radius, bottom, top);
}

// The distance from a cell's centre to the outside of a 4 x 4 slab at the origin.
float ToEdge(const NavGrid& g, int cell) {
  Vec2 c = g.CellCenter(cell);
  return 2.0f - std::max(std::fabs(c.x), std::fabs(c.y));
}

}  // namespace

TEST(NavGrid, RadiusIsCarvedOffTheGroundsEdges) {
  NavGrid g;
  ASSERT_TRUE(g.Build({Slab({-2, -2}, {2, 2})}, {}, Settings()));
  float nearest = 10.0f;
  for (int c = 0; c < g.cellCount(); ++c)
    if (g.Walkable(c)) nearest = std::min(nearest, ToEdge(g, c));
  EXPECT_GE(nearest, 0.5f);
  EXPECT_LT(nearest, 0.5f + g.cellSize());
  // A 3 x 3 square is left for the centre, to within the cells along its rim.
  EXPECT_NEAR(g.walkableCount() * 0.0625f, 9.0f, 1.0f);
  EXPECT_EQ(g.regionCount(), 1);
}

TEST(NavGrid, NothingToWalkOnBuildsNothing) {
  NavGrid g;
  EXPECT_FALSE(g.Build({}, {}, Settings()));
  EXPECT_FALSE(g.Build({Slab({0, 0}, {0.6f, 0.6f})}, {}, Settings()));  // narrower than the agent
  EXPECT_TRUE(g.empty());
  Vec2 p;
  int cell = 0;
  EXPECT_FALSE(g.Nearest({0, 0}, p, cell));
}

TEST(NavGrid, RefusesGroundThatWouldNeedTooManyCells) {
  NavGrid g;
  EXPECT_FALSE(g.Build({Slab({0, 0}, {1000, 1000})}, {}, Settings(0.25f)));
  EXPECT_TRUE(g.Build({Slab({0, 0}, {1000, 1000})}, {}, Settings(1.0f)));
}

// Obstacles that stand in the agent's way are carved out with its radius;
// those it steps over or walks under are not.
TEST(NavGrid, ObstaclesInTheAgentsHeightAreCarved) {
  struct Case {
    const char* what;
    float bottom, top;
    bool carved;
  } cases[] = {
      {"a post", -1.0f, 2.0f, true},
      {"a curb lower than a step", -1.0f, 0.2f, false},
      {"a beam above the head", 2.0f, 3.0f, false},
      {"a beam at head height", 1.5f, 3.0f, true},
  };
  for (const Case& c : cases) {
    NavGrid g;
    ASSERT_TRUE(
        g.Build({Slab({-5, -5}, {5, 5})}, {Post({0, 0}, 1.0f, c.bottom, c.top)}, Settings()));
    EXPECT_EQ(g.OnArea({0, 0}), !c.carved) << c.what;
    EXPECT_EQ(g.OnArea({1.4f, 0}), !c.carved) << c.what;  // within radius of the post
    EXPECT_TRUE(g.OnArea({1.6f, 0})) << c.what;
  }
}

TEST(NavGrid, TurnedBoxesAreCarvedAlongTheirSides) {
  NavGrid g;
  Vec2 axis(std::cos(engine::kPi / 4), std::sin(engine::kPi / 4));
  ASSERT_TRUE(g.Build({Slab({-5, -5}, {5, 5})},
                      {NavObstacle::Box({0, 0}, axis, {3.0f, 0.25f}, -1.0f, 2.0f)}, Settings()));
  EXPECT_FALSE(g.OnArea({1.5f, 1.5f}));   // on the diagonal it lies along
  EXPECT_TRUE(g.OnArea({1.5f, -1.5f}));   // across it
  EXPECT_FALSE(g.OnArea({0.5f, -0.2f}));  // within radius of its side
}

// Floors that differ by more than a step are separate regions.
TEST(NavGrid, StepsJoinFloorsAndCliffsSplitThem) {
  for (float high : {0.2f, 0.5f}) {
    NavGrid g;
    ASSERT_TRUE(g.Build({Slab({-4, -2}, {0, 2}), Slab({0, -2}, {4, 2}, high)}, {}, Settings()));
    int low = g.CellAt(Vec2(-1, 0)), up = g.CellAt(Vec2(1, 0));
    EXPECT_FLOAT_EQ(g.Height(up), high);
    EXPECT_EQ(g.Region(low) == g.Region(up), high <= 0.3f) << high;
  }
}

TEST(NavGrid, NearestPointOfTheArea) {
  NavGrid g;
  ASSERT_TRUE(g.Build({Slab({-2, -2}, {2, 2})}, {}, Settings()));
  Vec2 p;
  int cell = -1;
  ASSERT_TRUE(g.Nearest({0.3f, -0.7f}, p, cell));
  EXPECT_EQ(p, Vec2(0.3f, -0.7f));  // on the area: itself
  for (Vec2 far : {Vec2(10, 0.2f), Vec2(-3, -3), Vec2(0.1f, 1.8f)}) {
    ASSERT_TRUE(g.Nearest(far, p, cell));
    EXPECT_TRUE(g.OnArea(p));
    EXPECT_EQ(g.CellAt(p), cell);
    // The area ends 0.5 to 0.75 in from the slab's sides.
    EXPECT_LE(std::max(std::fabs(p.x), std::fabs(p.y)), 1.5f + 1e-3f);
    EXPECT_GE(std::max(std::fabs(p.x), std::fabs(p.y)), 1.25f - 1e-3f);
  }
  ASSERT_TRUE(g.Nearest({10, 0.2f}, p, cell));
  EXPECT_NEAR(p.y, 0.2f, 1e-3f);  // straight across from the point
}

TEST(NavGrid, RaysStopAtTheEdgeFacingBack) {
  NavGrid g;
  ASSERT_TRUE(g.Build({Slab({-5, -5}, {5, 5})}, {Post({2, 0}, 0.5f, -1.0f, 2.0f)}, Settings()));
  engine::NavGridHit open = g.Raycast({-3, 1.5f}, {3, 1.5f});
  EXPECT_FALSE(open.hit);
  EXPECT_EQ(open.point, Vec2(3, 1.5f));
  engine::NavGridHit post = g.Raycast({-3, 0}, {4, 0});
  ASSERT_TRUE(post.hit);
  EXPECT_NEAR(post.point.x, 1.0f, g.cellSize());  // the post's radius and the agent's
  EXPECT_EQ(post.normal, Vec2(-1, 0));
  engine::NavGridHit edge = g.Raycast({0, 2}, {0, 9});
  ASSERT_TRUE(edge.hit);
  EXPECT_NEAR(edge.point.y, 4.5f, g.cellSize());
  EXPECT_EQ(edge.normal, Vec2(0, -1));
  EXPECT_TRUE(g.Raycast({0, 7}, {0, 0}).hit);  // from off the area
}

TEST(NavGrid, MovesSlideAlongEdgesAndStayOnTheArea) {
  NavGrid g;
  ASSERT_TRUE(g.Build({Slab({-5, -5}, {5, 5})}, {}, Settings()));
  Vec2 slid = g.MoveAlong({3, 0}, {7, 2});  // into the east edge at an angle
  EXPECT_TRUE(g.OnArea(slid));
  EXPECT_NEAR(slid.x, 4.5f, g.cellSize());
  EXPECT_NEAR(slid.y, 2.0f, 1e-3f);  // the part along the edge is kept
  Vec2 corner = g.MoveAlong({3, 3}, {9, 9});
  EXPECT_TRUE(g.OnArea(corner));
  EXPECT_NEAR(corner.x, 4.5f, g.cellSize());
  EXPECT_NEAR(corner.y, 4.5f, g.cellSize());
  EXPECT_EQ(g.MoveAlong({1, 1}, {2, 1.5f}), Vec2(2, 1.5f));
}

// Diagonal steps need both sides open, so no way leads between two
// obstacles that meet at a corner.
TEST(NavGrid, NoSqueezingBetweenCorners) {
  NavBuildSettings s = Settings(1.0f, 0.0f);
  NavGrid g;
  ASSERT_TRUE(g.Build({Slab({0, 0}, {2, 2})},
                      {NavObstacle::Box({0.5f, 0.5f}, {1, 0}, {0.45f, 0.45f}, -1, 2),
                       NavObstacle::Box({1.5f, 1.5f}, {1, 0}, {0.45f, 0.45f}, -1, 2)},
                      s));
  int a = g.CellAt(Vec2(1.5f, 0.5f)), b = g.CellAt(Vec2(0.5f, 1.5f));
  ASSERT_TRUE(g.Walkable(a) && g.Walkable(b));
  EXPECT_FALSE(g.CanStep(a, b));
  EXPECT_NE(g.Region(a), g.Region(b));
  EXPECT_TRUE(g.Raycast({1.5f, 0.5f}, {0.5f, 1.5f}).hit);
}
