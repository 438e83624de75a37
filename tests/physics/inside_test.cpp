// The inside test built on ray crossings, which the level tools use to
// decide where crops may grow.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

struct InsideCase {
  const char* name;
  Vec3 point;
  bool inside;
};

TEST(InsideCollider, TurnedBoxAwayFromTheVerticalLine) {
  World w;
  // A long box turned so its sides face diagonally, well off x = z = 0, so the
  // segments from (0, 5000, 0) come in at a slant.
  auto* box = AddBox(Place(w, "field", Vec3(20, 1, -10), Vec3(0, 30, 0)), Vec3(8, 2, 3));
  Vec3 along = box->transform().TransformDirection(Vec3(1, 0, 0));
  Vec3 across = box->transform().TransformDirection(Vec3(0, 0, 1));
  const InsideCase cases[] = {
      {"centre", Vec3(20, 1, -10), true},
      {"near one end", Vec3(20, 1, -10) + along * 3.9f, true},
      {"just past the end", Vec3(20, 1, -10) + along * 4.1f, false},
      {"just past the side", Vec3(20, 1, -10) + across * 1.6f, false},
      {"under the box", Vec3(20, -0.5f, -10), false},
      {"over the box", Vec3(20, 2.5f, -10), false},
      {"near the bottom", Vec3(20, 0.05f, -10), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Physics::IsInsideCollider(*box, c.point), c.inside);
    EXPECT_EQ(box->Contains(c.point), c.inside);  // the crossing count agrees with the exact test
  }
}

TEST(InsideCollider, LyingCapsule) {
  World w;
  auto* cap = AddCapsule(Place(w, "log", Vec3(-6, 0.5f, 4), Vec3(0, 0, 20)), 0.5f, 6, 0);
  const InsideCase cases[] = {
      {"middle", Vec3(-6, 0.5f, 4), true},
      {"inside the round end", cap->transform().TransformPoint(Vec3(2.8f, 0, 0)), true},
      {"past the round end", cap->transform().TransformPoint(Vec3(3.2f, 0, 0)), false},
      {"beside", Vec3(-6, 0.5f, 4.7f), false},
      {"below", Vec3(-6, -0.2f, 4), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Physics::IsInsideCollider(*cap, c.point), c.inside);
  }
}

TEST(InsideCollider, CrossingsCountEachEntryAlongTheSegment) {
  World w;
  auto* box = AddBox(Place(w, "block", Vec3(0, 10, 0)), Vec3(2));
  auto* other = AddBox(Place(w, "above it", Vec3(0, 20, 0)), Vec3(2));
  // Down through the block: entering counts, and the restart inside it does not hit its far side.
  EXPECT_EQ(Physics::CountCrossings(Vec3(0, 5000, 0), Vec3(0, 0, 0), *box), 1);
  // Back up from below: the bottom face.
  EXPECT_EQ(Physics::CountCrossings(Vec3(0, 0, 0), Vec3(0, 5000, 0), *box), 1);
  // Stopping short of it.
  EXPECT_EQ(Physics::CountCrossings(Vec3(0, 5000, 0), Vec3(0, 12, 0), *box), 0);
  // Another collider on the way is not counted for this one.
  EXPECT_EQ(Physics::CountCrossings(Vec3(0, 5000, 0), Vec3(0, 15, 0), *box), 0);
  EXPECT_EQ(Physics::CountCrossings(Vec3(0, 5000, 0), Vec3(0, 15, 0), *other), 1);
  EXPECT_FALSE(Physics::IsInsideCollider(*box, Vec3(0, 0, 0)));
  EXPECT_TRUE(Physics::IsInsideCollider(*box, Vec3(0.5f, 10.5f, -0.5f)));
  // A switched-off marker volume still answers.
  box->SetEnabled(false);
  EXPECT_TRUE(Physics::IsInsideCollider(*box, Vec3(0, 10, 0)));
}

}  // namespace
