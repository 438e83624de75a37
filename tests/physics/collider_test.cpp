// Collider shapes in world space: bounds, closest points, containment, and
// how degenerate parameters are refused.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace physics_test;

namespace {

// Checks the world-space geometry of box, sphere and capsule colliders against values worked out
// by hand. Each test builds its own World, places objects through the scene helpers, then reads
// bounds, closest points or containment back, in some tests after moving, turning or scaling an
// object. The last two tests feed in unusable parameters and a zero scale, and expect a log line
// plus an unchanged or absent shape.
void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(ColliderShape, BoundsFollowRotationScaleAndDirection) {
  World w;
  // Half extents are 1, so after a 45 degree turn about Y the reach in X and Z is cos 45 + sin 45
  // = 1.414, while Y stays 1.
  auto* box = AddBox(Place(w, "box", Vec3(1, 2, 3), Vec3(0, 45, 0)), Vec3(2, 2, 2));
  ExpectNear(box->bounds().extents(), Vec3(std::sqrt(2.0f), 1.0f, std::sqrt(2.0f)));
  ExpectNear(box->bounds().center(), Vec3(1, 2, 3));

  auto* cap = AddCapsule(Place(w, "cap", Vec3(0)), 0.5f, 4.0f, 0);
  ExpectNear(cap->bounds().extents(), Vec3(2.0f, 0.5f, 0.5f));

  GameObject* scaled = Place(w, "scaled", Vec3(0));
  scaled->transform().SetLocalScale(Vec3(1, 3, 1));
  auto* sphere = AddSphere(scaled, 0.5f);
  // The sphere stays round under uneven scale: the largest axis scale applies to the whole radius,
  // 0.5 * 3 = 1.5 on every axis.
  ExpectNear(sphere->bounds().extents(), Vec3(1.5f));
}

TEST(ColliderShape, ChildColliderFollowsParentAndCenterOffset) {
  World w;
  GameObject* parent = Place(w, "parent", Vec3(0));
  GameObject* child = w.CreateObject("child", &parent->transform());
  child->transform().SetLocalPosition(Vec3(1, 0, 0));
  auto* box = AddBox(child, Vec3(1));
  box->SetCenter(Vec3(0, 1, 0));
  ExpectNear(box->bounds().center(), Vec3(1, 1, 0));
  parent->transform().SetPosition(Vec3(10, 0, 0));
  ExpectNear(box->bounds().center(), Vec3(11, 1, 0));
  parent->transform().SetEulerAngles(Vec3(0, 90, 0));  // the child's +X offset turns to -Z
  ExpectNear(box->bounds().center(), Vec3(10, 1, -1));
}

struct PointCase {
  const char* name;
  Vec3 point;
  Vec3 closest;
  bool inside;
};

TEST(ColliderShape, ClosestPointAndContainsOnRotatedBox) {
  World w;
  // Turned 90 degrees about Z: its long local X side now runs along world Y.
  auto* box = AddBox(Place(w, "box", Vec3(0), Vec3(0, 0, 90)), Vec3(4, 1, 1));
  // After the turn the half extents are 0.5 in X, 2 in Y and 0.5 in Z. A point inside is its own
  // closest point.
  const PointCase cases[] = {
      {"above the top end", Vec3(0, 5, 0), Vec3(0, 2, 0), false},
      {"beside", Vec3(3, 1, 0), Vec3(0.5f, 1, 0), false},
      {"inside near the end", Vec3(0.2f, 1.9f, 0.1f), Vec3(0.2f, 1.9f, 0.1f), true},
      {"where the unturned box would be", Vec3(1.5f, 0, 0), Vec3(0.5f, 0, 0), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(box->ClosestPoint(c.point), c.closest);
    EXPECT_EQ(box->Contains(c.point), c.inside);
  }
}

TEST(ColliderShape, ClosestPointAndContainsOnCapsule) {
  World w;
  auto* cap =
      AddCapsule(Place(w, "cap", Vec3(0, 1, 0)), 0.5f, 4.0f, 1);  // segment y in [-0.5, 2.5]
  // The rim point fits within the capsule's bounds, but it lies sqrt(0.45^2 + 0.4^2) = 0.60 from
  // the segment end (0, 2.5, 0), beyond the 0.5 radius.
  const PointCase cases[] = {
      {"above the cap", Vec3(0, 10, 0), Vec3(0, 3, 0), false},
      {"beside the wall", Vec3(2, 1, 0), Vec3(0.5f, 1, 0), false},
      {"inside the top cap", Vec3(0, 2.9f, 0), Vec3(0, 2.9f, 0), true},
      {"outside the cap's rim", Vec3(0.45f, 2.9f, 0),
       Vec3(0, 2.5f, 0) + glm::normalize(Vec3(0.45f, 0.4f, 0)) * 0.5f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cap->Contains(c.point), c.inside);
    ExpectNear(cap->ClosestPoint(c.point), c.closest);
  }
}

TEST(ColliderShape, DegenerateParametersAreRefusedWithALogLine) {
  World w;
  GameObject* go = Place(w, "crate", Vec3(0));
  auto* box = AddBox(go, Vec3(2));
  auto* sphere = AddSphere(Place(w, "ball", Vec3(5, 0, 0)), 1.0f);
  auto* cap = AddCapsule(Place(w, "pill", Vec3(-5, 0, 0)), 0.5f, 2.0f, 1);
  ScopedLogCapture log;
  float nan = std::nanf("");
  box->SetSize(Vec3(0, 1, 1));
  box->SetSize(Vec3(nan, 1, 1));
  box->SetSize(Vec3(-1, 1, 1));
  box->SetCenter(Vec3(nan));
  sphere->SetRadius(0.0f);
  sphere->SetRadius(nan);
  cap->SetHeight(-1.0f);
  // Directions 0, 1 and 2 stand for X, Y and Z, so 3 names no axis.
  cap->SetDirection(3);
  EXPECT_TRUE(log.Contains("BoxCollider on 'crate'"));
  EXPECT_TRUE(log.Contains("SphereCollider on 'ball'"));
  EXPECT_TRUE(log.Contains("CapsuleCollider on 'pill'"));
  // The exact comparison also catches a stored NaN, which equals nothing, not even itself.
  EXPECT_EQ(box->size(), Vec3(2));
  EXPECT_EQ(box->center(), Vec3(0));
  EXPECT_EQ(sphere->radius(), 1.0f);
  EXPECT_EQ(cap->height(), 2.0f);
  EXPECT_EQ(cap->direction(), 1);
  ExpectNear(box->bounds().extents(), Vec3(1));
}

TEST(ColliderShape, ZeroScaleLeavesTheColliderOutOfPhysics) {
  World w;
  GameObject* go = Place(w, "flat", Vec3(0));
  auto* box = AddBox(go, Vec3(2));
  ScopedLogCapture log;
  // One flattened axis is enough to lose the world shape. The capture above must already be
  // running to catch the message.
  go->transform().SetLocalScale(Vec3(1, 0, 1));
  EXPECT_EQ(box->worldShape(), nullptr);
  EXPECT_TRUE(log.Contains("degenerate world shape"));
  EXPECT_TRUE(box->bounds().empty());
  EXPECT_FALSE(box->Contains(Vec3(0)));
  RaycastHit hit;
  EXPECT_FALSE(box->Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10.0f, hit));
  w.RunFrames(3, kStep);  // the step must cope with it too
  // Restoring the scale alone brings the shape back; the collider needs no re-enabling.
  go->transform().SetLocalScale(Vec3(1));
  ASSERT_NE(box->worldShape(), nullptr);
  EXPECT_TRUE(box->Contains(Vec3(0)));
}

}  // namespace
