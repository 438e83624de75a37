/*
 * Fixes the conventions that positions and rotations follow. Angles are in degrees, with Y up, Z
 * forward and X right, and a rotation turns about Z first, then X, then Y. Each test sets a pose
 * on objects in its own world, or converts angles directly, and compares the result with values
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

using engine::Vec3;

namespace {
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, EulerConventionYUpZForwardXRight) {
  struct Case {
    Vec3 euler;
    Vec3 forward;
    Vec3 right;
  };
  const float s = std::sin(35.0f * engine::kDeg2Rad), c = std::cos(35.0f * engine::kDeg2Rad);
  for (const Case& k : {
           Case{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
           Case{{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},  // yaw right
           Case{{90, 0, 0}, {0, -1, 0}, {1, 0, 0}},  // positive pitch looks down
           Case{{35, 0, 0}, {0, -s, c}, {1, 0, 0}},
           Case{{0, 0, 90}, {0, 0, 1}, {0, 1, 0}},  // roll turns right to up
       }) {
    engine::World world;
    auto& t = world.CreateObject("o")->transform();
    t.SetEulerAngles(k.euler);
    ExpectNear(t.forward(), k.forward);
    ExpectNear(t.right(), k.right);
  }
}

TEST(Transform, CameraAtDefaultOffsetLooksDownAtTheOrigin) {
  engine::World world;
  auto& cam = world.CreateObject("cam")->transform();
  cam.SetPosition({0, 10.1f, -13.1f});
  cam.SetEulerAngles({35, 0, 0});
  // Where the view ray meets the ground: close to the origin.
  Vec3 f = cam.forward();
  // Solves height + f.y * t = 0 for the distance along the ray. With f.y = -sin 35, about -0.574,
  // t is about 17.6.
  float t = -cam.position().y / f.y;
  Vec3 ground = cam.position() + f * t;
  EXPECT_NEAR(ground.x, 0.0f, 1e-4f);
  EXPECT_NEAR(ground.z, 1.32f, 0.05f);  // 10.1 / tan 35 - 13.1
}

TEST(Transform, ZThenXThenYOrderAndEulerRoundTrip) {
  Vec3 e{20, 30, 40};
  engine::Quat expected = engine::AngleAxis(30, {0, 1, 0}) * engine::AngleAxis(20, {1, 0, 0}) *
                          engine::AngleAxis(40, {0, 0, 1});
  engine::Quat q = engine::EulerToQuat(e);
  // A quaternion and its negative are the same rotation, so a dot product of -1 is as good as 1.
  EXPECT_NEAR(std::fabs(glm::dot(q, expected)), 1.0f, 1e-5f);
  for (Vec3 angles : {Vec3{20, 30, 40}, Vec3{350, 10, 0}, Vec3{0, 270, 180}, Vec3{45, 0, 0}}) {
    // Compared as rotations because different angles can describe the same one.
    engine::Quat back = engine::EulerToQuat(engine::QuatToEuler(engine::EulerToQuat(angles)));
    EXPECT_NEAR(std::fabs(glm::dot(back, engine::EulerToQuat(angles))), 1.0f, 1e-4f);
  }
  // Angles come back from 0 up to 360, so a pitch of 350 must not return as -10.
  ExpectNear(engine::QuatToEuler(engine::EulerToQuat({350, 10, 0})), {350, 10, 0}, 1e-3f);
}

TEST(Transform, ParentingKeepsOrResetsTheWorldPose) {
  engine::World world;
  auto& parent = world.CreateObject("p")->transform();
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  auto& child = world.CreateObject("c")->transform();
  child.SetPosition({10, 0, 5});
  child.SetParent(&parent, true);
  ExpectNear(child.position(), {10, 0, 5});
  ExpectNear(child.localPosition(), {-2.5f, 0, 0});  // parent's +X is world -Z, scaled by 2
  // The parent goes from (10, 0, 0) to (0, 1, 0), and the child keeps its offset of 5 along Z.
  parent.SetLocalPosition({0, 1, 0});
  ExpectNear(child.position(), {0, 1, 5});
  auto& other = world.CreateObject("o")->transform();
  other.SetLocalPosition({1, 0, 0});
  other.SetParent(&parent, false);
  // Without keeping the world pose, local (1, 0, 0) stays: doubled and turned to -Z it gives -2,
  // on top of the parent's height of 1.
  ExpectNear(other.position(), {0, 1, -2});
  EXPECT_EQ(parent.Find("c"), &child);
}

TEST(Transform, RejectsNonFiniteValuesAndCycles) {
  engine::World world;
  engine::ScopedLogCapture capture;
  auto& a = world.CreateObject("a")->transform();
  auto& b = world.CreateObject("b", &a)->transform();
  a.SetLocalPosition({1, 2, 3});
  // One bad number rejects the whole vector, and the old position stays.
  a.SetLocalPosition({NAN, 0, 0});
  ExpectNear(a.position(), {1, 2, 3});
  // b is already a's child, so this would close a loop; it is refused and a stays without a
  // parent.
  a.SetParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_TRUE(capture.Contains("non-finite"));
}
