// Path, point and ray queries in world space over surfaces and links.
#include <gtest/gtest.h>

#include <cmath>

#include "NavScene.h"

using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::World;
using namespace nav_test;

namespace {

// A 20 x 20 room with a wall across its middle from z = -5 to z = 5.
struct Room {
  World world;
  engine::NavMeshSurface* surface;
  Room() {
    engine::GameObject* floor = Ground(world, "Floor", {0, 0}, {20, 20});
    Wall(world, {0, 0}, {1, 10});
    surface = Surface(world, {floor});
  }
};

// Every stretch between two corners stays on the walkable area.
void ExpectWalkable(World& w, const NavMeshPath& path) {
  std::vector<Vec3> corners = path.corners();
  for (size_t i = 1; i < corners.size(); ++i) {
    if (path.waypoints[i - 1].crossesLink) continue;
    for (int k = 0; k <= 20; ++k) {
      Vec3 p = glm::mix(corners[i - 1], corners[i], k / 20.0f);
      EXPECT_TRUE(OnArea(w, p)) << "stretch " << i << " at " << p.x << ", " << p.z;
    }
  }
}

}  // namespace

TEST(NavPath, GoesAroundAnObstacleByTheShortWay) {
  Room room;
  NavMeshPath path;
  ASSERT_EQ(NavMesh::Of(room.world).CalculatePath({-5, 0, 1}, {5, 0, 1}, path),
            NavMeshPathStatus::PathComplete);
  std::vector<Vec3> corners = path.corners();
  ASSERT_GE(corners.size(), 3u);
  EXPECT_EQ(corners.front(), Vec3(-5, 0, 1));
  EXPECT_EQ(corners.back(), Vec3(5, 0, 1));
  ExpectWalkable(room.world, path);
  // Round the wall's north end: 0.4 clear of its corners at x = -0.5 and 0.5, z = 5.
  float shortest = 2.0f * std::hypot(4.5f, 4.4f) + 1.0f;
  EXPECT_GT(path.Length(), shortest - 0.3f);
  EXPECT_LT(path.Length(), shortest * 1.04f);
  EXPECT_LE(corners.size(), 5u);  // pulled taut: only turns where the wall ends
  for (const Vec3& c : corners) EXPECT_GT(c.z, 0.0f);
}

TEST(NavPath, StraightWhenInSight) {
  Room room;
  NavMeshPath path;
  NavMesh::Of(room.world).CalculatePath({-5, 0, -8}, {6, 0, -7}, path);
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  EXPECT_EQ(path.corners().size(), 2u);
}

// A target just beyond the edge (within the clearance and a cell) is reached
// at the edge; one farther off is as near as one can get.
TEST(NavPath, TargetsOffTheAreaEndAtItsNearestPoint) {
  Room room;
  NavMeshPath path;
  NavMesh::Of(room.world).CalculatePath({-5, 0, -8}, {9.9f, 0, -8}, path);
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  NavMesh::Of(room.world).CalculatePath({-5, 0, -8}, {30, 0, -8}, path);
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  EXPECT_NEAR(path.corners().back().x, 9.5f, 0.26f);
  EXPECT_NEAR(path.corners().back().z, -8.0f, 1e-3f);
}

// A target on ground that no way reaches gives the way to the point nearest
// to it; a start far from any ground gives no path.
TEST(NavPath, UnreachableTargetsGivePartialPaths) {
  Room room;
  Surface(room.world, {Ground(room.world, "Island", {40, 0}, {10, 10})});
  NavMesh& nav = NavMesh::Of(room.world);
  NavMeshPath path;
  EXPECT_EQ(nav.CalculatePath({-5, 0, 8}, {40, 0, 2}, path), NavMeshPathStatus::PathPartial);
  Vec3 end = path.corners().back();
  EXPECT_NEAR(end.x, 9.5f, 0.26f);
  EXPECT_NEAR(end.z, 2.0f, 0.26f);
  ExpectWalkable(room.world, path);

  EXPECT_EQ(nav.CalculatePath({-5, 0, 8}, {-5, 0, 8}, path), NavMeshPathStatus::PathComplete);
  EXPECT_EQ(nav.CalculatePath({100, 0, 100}, {0, 0, 8}, path), NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.waypoints.empty());
  World empty;
  EXPECT_EQ(NavMesh::Of(empty).CalculatePath({0, 0, 0}, {1, 0, 0}, path),
            NavMeshPathStatus::PathInvalid);
}

// The room on one side of a 1 m gap, an island on the other: a link across
// the gap joins them, one way or both.
TEST(NavPath, LinksJoinSeparateAreas) {
  for (bool both : {true, false}) {
    Room room;
    Surface(room.world, {Ground(room.world, "Island", {16, 0}, {10, 10})});
    engine::NavMeshLink* link = Link(room.world, {9.4f, 0, 0}, {11.6f, 0, 0});
    link->SetBidirectional(both);
    NavMesh& nav = NavMesh::Of(room.world);
    NavMeshPath there, back;
    ASSERT_EQ(nav.CalculatePath({5, 0, -8}, {16, 0, 3}, there), NavMeshPathStatus::PathComplete);
    ASSERT_TRUE(there.CrossesLinks());
    int crossings = 0;
    for (size_t i = 0; i + 1 < there.waypoints.size(); ++i)
      if (there.waypoints[i].crossesLink) {
        ++crossings;
        EXPECT_NEAR(there.waypoints[i].world.x, 9.4f, 0.01f);
        EXPECT_NEAR(there.waypoints[i + 1].world.x, 11.6f, 0.01f);
        EXPECT_EQ(there.waypoints[i].link.get(), link);
      }
    EXPECT_EQ(crossings, 1);
    ExpectWalkable(room.world, there);
    EXPECT_EQ(nav.CalculatePath({16, 0, 3}, {5, 0, -8}, back),
              both ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial)
        << both;

    link->SetActivated(false);
    EXPECT_EQ(nav.CalculatePath({5, 0, -8}, {16, 0, 3}, there), NavMeshPathStatus::PathPartial);
  }
}

// A wide link is a band of lanes: the way takes the lane in line with it.
TEST(NavPath, WideLinksAreCrossedWhereTheWayLeads) {
  Room room;
  Surface(room.world, {Ground(room.world, "Island", {16, 0}, {10, 10})});
  Link(room.world, {9.4f, 0, 0}, {11.6f, 0, 0}, 8.0f);
  NavMeshPath path;
  NavMesh::Of(room.world).CalculatePath({5, 0, 3}, {16, 0, 3}, path);
  ASSERT_EQ(path.status, NavMeshPathStatus::PathComplete);
  for (size_t i = 0; i + 1 < path.waypoints.size(); ++i)
    if (path.waypoints[i].crossesLink) {
      EXPECT_NEAR(path.waypoints[i].world.z, 3.0f, 0.51f);
    }
  EXPECT_LT(path.Length(), 11.0f * 1.03f);
}

// A level's ground slides in beside the platform over three seconds, with
// its walkable area and the link at its edge: out of reach while it moves,
// reached by the link once it rests.
TEST(NavPath, GroundThatSlidesInCarriesItsAreaAndLink) {
  World world;
  Surface(world, {Ground(world, "Platform", {0, -6}, {12, 12})});
  engine::GameObject* level = world.CreateObject("Level");
  level->transform().SetPosition({40, 0, 0});
  engine::GameObject* field = Ground(world, "LevelGround", {0, 10}, {20, 20}, &level->transform());
  Wall(world, {0, 10}, {6, 1}, &level->transform());
  SurfaceOn(*field);
  Link(world, {0, 0, -0.5f}, {0, 0, 0.5f}, 10.0f, &level->transform());
  NavMesh& nav = NavMesh::Of(world);
  NavMeshPath path;
  const Vec3 from(0, 0, -6), to(0, 0, 15);  // beyond the wall, once the level is in
  EXPECT_EQ(nav.CalculatePath(from, to, path), NavMeshPathStatus::PathPartial);
  for (int i = 1; i <= 150; ++i) {
    level->transform().SetPosition({40.0f * (1.0f - i / 150.0f), 0, 0});
    world.Step(kStep);
    // The link reaches the platform only in the last metres of the slide.
    if (i <= 100) {
      EXPECT_EQ(nav.CalculatePath(from, to, path), NavMeshPathStatus::PathPartial) << i;
    }
  }
  ASSERT_EQ(nav.CalculatePath(from, to, path), NavMeshPathStatus::PathComplete);
  EXPECT_TRUE(path.CrossesLinks());
  ExpectWalkable(world, path);
  for (const Vec3& c : path.corners())
    EXPECT_FALSE(std::fabs(c.x) < 3.3f && std::fabs(c.z - 10) < 0.8f);
}

TEST(NavQueries, SampleAndRaycast) {
  Room room;
  NavMesh& nav = NavMesh::Of(room.world);
  NavMeshHit hit;
  ASSERT_TRUE(nav.SamplePosition({-3, 1, 2}, 2.0f, hit));
  EXPECT_EQ(hit.position, Vec3(-3, 0, 2));
  EXPECT_FLOAT_EQ(hit.distance, 1.0f);
  EXPECT_EQ(hit.surface.get(), room.surface);
  EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 0.5f, hit));  // inside the wall
  ASSERT_TRUE(nav.SamplePosition({0, 0, 0}, 2.0f, hit));
  EXPECT_NEAR(std::fabs(hit.position.x), 0.9f, 0.26f);

  EXPECT_TRUE(nav.Raycast({-5, 0, 1}, {5, 0, 1}, hit));
  EXPECT_NEAR(hit.position.x, -0.9f, 0.26f);
  EXPECT_EQ(hit.normal, Vec3(-1, 0, 0));
  EXPECT_NEAR(hit.distance, 4.1f, 0.26f);
  EXPECT_FALSE(nav.Raycast({-5, 0, 7}, {5, 0, 7}, hit));
  EXPECT_EQ(hit.position, Vec3(5, 0, 7));
}

// A level built away from its slot is carved by its own blocks only, not by
// whatever stands where it was built.
TEST(NavSurface, OwnObstaclesOnlyLeavesOthersOut) {
  World world;
  engine::GameObject* level = world.CreateObject("Level");
  engine::GameObject* ground = Ground(world, "LevelGround", {0, 0}, {10, 10}, &level->transform());
  Wall(world, {-2, 0}, {1, 4});
  Wall(world, {2, 0}, {1, 4}, &level->transform());
  auto* surface = level->AddComponent<engine::NavMeshSurface>();
  surface->AddGroundObject(*ground);
  surface->ownObstaclesOnly = true;
  surface->Build();
  EXPECT_TRUE(OnArea(world, {-2, 0, 0}));
  EXPECT_FALSE(OnArea(world, {2, 0, 0}));
  surface->ownObstaclesOnly = false;
  surface->Build();
  EXPECT_FALSE(OnArea(world, {-2, 0, 0}));
}
