// Ray, sphere and box casts and overlaps against small scenes, with rotated
// boxes and capsules, rays starting inside, all-hit ordering, layer masks
// and trigger filtering.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"

using namespace engine;
using namespace physics_test;

namespace {

// Runs ray casts, shape casts and overlap queries on small scenes and compares the results with
// hand-computed distances, normals and colliders. The table-driven tests turn a Target into a
// collider through Build, each case in a World of its own, so nothing but the target can be hit.
// The other tests place several colliders to check ordering, range, masks and trigger filtering.
// Layer names are global rather than part of a World, so the tests that register them reset the
// table before and after.
constexpr float kTol = 2e-3f;
// Half the diagonal of a 2 by 2 face: a size 2 box turned 45 degrees about Y reaches this far
// along X instead of 1.
const float kRoot2 = std::sqrt(2.0f);

// Uses EXPECT rather than ASSERT, so one bad vector reports every axis that is off. Failures point
// into this helper, which is why the table loops add a SCOPED_TRACE with the case name.
void ExpectNear(const Vec3& a, const Vec3& b, float tol = kTol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

enum class Shape { Box, Sphere, Capsule };

// One record serves all three shapes, so the meaning of size depends on shape. A capsule of
// Vec3(0.5f, 4, 1) has radius 0.5 and total height 4 along Y, caps included, and so ends at y = 2
// and y = -2.
struct Target {
  Shape shape;
  Vec3 position;
  Vec3 euler;
  Vec3 size;  // box size; x = radius, y = height, z = direction for the round ones
};

// The direction travels as a float in size.z, hence the cast back to an axis index. A sphere reads
// only size.x.
Collider* Build(World& w, const Target& t) {
  GameObject* go = Place(w, "target", t.position, t.euler);
  if (t.shape == Shape::Box) return AddBox(go, t.size);
  if (t.shape == Shape::Sphere) return AddSphere(go, t.size.x);
  return AddCapsule(go, t.size.x, t.size.y, static_cast<int>(t.size.z));
}

// The expected distance and normal are read only when hits is true; the misses fill them with
// zeros. The direction need not have unit length.
struct RayCase {
  const char* name;
  Target target;
  Vec3 origin;
  Vec3 direction;
  float maxDistance;
  bool hits;
  float distance;
  Vec3 normal;
};

// The face of a box turned 45 degrees about Y that faces -X and +Z.
const Vec3 kTurnedFace = glm::normalize(Vec3(-1, 0, 1));
// A ray along +X at z = 0.2 meets that face where dot(p, n) = 1.
const float kTurnedFaceDistance =
    (1.0f - glm::dot(Vec3(-5, 0, 0.2f), kTurnedFace)) / glm::dot(Vec3(1, 0, 0), kTurnedFace);

// For the turned box the ray starts at x = -5, z = 0.2 and meets the face at x = 0.2 - 1.414 =
// -1.214, a distance of 3.786. The sphere case passes a direction of length 2 and still expects 3,
// so distances are in world units, not multiples of the direction. Rays that start inside a shape
// expect no hit, not even on the far wall.
TEST(Raycast, HitsShapesAtTheRightDistanceAndNormal) {
  const RayCase cases[] = {
      {"box face",
       {Shape::Box, Vec3(0), Vec3(0), Vec3(2)},
       Vec3(-5, 0, 0),
       Vec3(1, 0, 0),
       100,
       true,
       4,
       Vec3(-1, 0, 0)},
      {"box turned 45",
       {Shape::Box, Vec3(0), Vec3(0, 45, 0), Vec3(2)},
       Vec3(-5, 0, 0.2f),
       Vec3(1, 0, 0),
       100,
       true,
       kTurnedFaceDistance,
       kTurnedFace},
      {"tilted box from above",
       {Shape::Box, Vec3(0), Vec3(0, 0, 90), Vec3(4, 1, 1)},
       Vec3(0, 10, 0),
       Vec3(0, -1, 0),
       100,
       true,
       8,
       Vec3(0, 1, 0)},
      {"sphere",
       {Shape::Sphere, Vec3(0, 1, 0), Vec3(0), Vec3(1, 0, 0)},
       Vec3(0, 5, 0),
       Vec3(0, -2, 0),
       100,
       true,
       3,
       Vec3(0, 1, 0)},
      {"capsule top cap",
       {Shape::Capsule, Vec3(0), Vec3(0), Vec3(0.5f, 4, 1)},
       Vec3(0, 10, 0),
       Vec3(0, -1, 0),
       100,
       true,
       8,
       Vec3(0, 1, 0)},
      {"capsule wall",
       {Shape::Capsule, Vec3(0), Vec3(0), Vec3(0.5f, 4, 1)},
       Vec3(-5, 1, 0),
       Vec3(1, 0, 0),
       100,
       true,
       4.5f,
       Vec3(-1, 0, 0)},
      {"capsule along Z stood up by a 90 degree X turn",
       {Shape::Capsule, Vec3(0), Vec3(90, 0, 0), Vec3(0.5f, 4, 2)},
       Vec3(0, -10, 0),
       Vec3(0, 1, 0),
       100,
       true,
       8,
       Vec3(0, -1, 0)},
      {"capsule lying along X, ray beyond its end",
       {Shape::Capsule, Vec3(0), Vec3(0), Vec3(0.5f, 4, 0)},
       Vec3(2.2f, 10, 0),
       Vec3(0, -1, 0),
       100,
       false,
       0,
       Vec3(0)},
      {"too short",
       {Shape::Box, Vec3(0), Vec3(0), Vec3(2)},
       Vec3(-5, 0, 0),
       Vec3(1, 0, 0),
       3.9f,
       false,
       0,
       Vec3(0)},
      {"starts inside the box",
       {Shape::Box, Vec3(0), Vec3(0), Vec3(2)},
       Vec3(0.5f, 0, 0),
       Vec3(1, 0, 0),
       100,
       false,
       0,
       Vec3(0)},
      {"starts inside the capsule",
       {Shape::Capsule, Vec3(0), Vec3(0), Vec3(0.5f, 4, 1)},
       Vec3(0, 1.9f, 0),
       Vec3(0, 1, 0),
       100,
       false,
       0,
       Vec3(0)},
      {"points away",
       {Shape::Sphere, Vec3(0), Vec3(0), Vec3(1, 0, 0)},
       Vec3(0, 5, 0),
       Vec3(0, 1, 0),
       100,
       false,
       0,
       Vec3(0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Collider* target = Build(w, c.target);
    RaycastHit hit;
    // ASSERT leaves the whole test on a mismatch, so the remaining cases do not run; going on
    // would compare a hit that was not reported as expected.
    ASSERT_EQ(Physics::Raycast(w, c.origin, c.direction, c.maxDistance, kAllLayers, &hit), c.hits);
    if (!c.hits) continue;
    EXPECT_EQ(hit.collider, target);
    EXPECT_NEAR(hit.distance, c.distance, kTol);
    ExpectNear(hit.normal, c.normal);
    // The direction is normalized here because the sphere case passes (0, -2, 0); without that the
    // expected point would lie twice as far along the ray.
    ExpectNear(hit.point, c.origin + glm::normalize(c.direction) * c.distance);
  }
}

TEST(Raycast, AllHitsComeNearestFirstAndSkipTheOneItStartsIn) {
  World w;
  // Created farthest first, so creation order cannot pass for distance order in the checks below.
  Collider* far = AddBox(Place(w, "far", Vec3(9, 0, 0)), Vec3(1));
  Collider* mid = AddSphere(Place(w, "mid", Vec3(6, 0, 0)), 0.5f);
  Collider* near = AddBox(Place(w, "near", Vec3(3, 0, 0)), Vec3(1));
  auto hits = Physics::RaycastAll(w, Vec3(0), Vec3(1, 0, 0), 100, kAllLayers);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, near);
  EXPECT_EQ(hits[1].collider, mid);
  EXPECT_EQ(hits[2].collider, far);
  EXPECT_NEAR(hits[0].distance, 2.5f, kTol);
  EXPECT_NEAR(hits[1].distance, 5.5f, kTol);
  EXPECT_NEAR(hits[2].distance, 8.5f, kTol);

  // This ray starts at the centre of "near", which drops out of the results and leaves the two
  // colliders ahead. The single-hit query below must skip it in the same way.
  auto fromInside = Physics::RaycastAll(w, Vec3(3, 0, 0), Vec3(1, 0, 0), 100, kAllLayers);
  ASSERT_EQ(fromInside.size(), 2u);
  EXPECT_EQ(fromInside[0].collider, mid);
  RaycastHit first;
  ASSERT_TRUE(Physics::Raycast(w, Vec3(3, 0, 0), Vec3(1, 0, 0), 100, kAllLayers, &first));
  EXPECT_EQ(first.collider, mid);
}

// Three boxes along +X: the trigger zone spans x 1 to 2, front 2.5 to 3.5 and back 5.5 to 6.5. The
// zone comes first on the ray, so a query that reaches triggers returns it ahead of the solid
// boxes. It is given no layer of its own, and the test finds it under "Default".
class LayerQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears names left by an earlier test, so that the two Add calls below start from a known
    // table.
    Layers::Reset();
    front = AddBox(Place(w, "front", Vec3(3, 0, 0)), Vec3(1));
    back = AddBox(Place(w, "back", Vec3(6, 0, 0)), Vec3(1));
    zone = AddBox(Place(w, "zone", Vec3(1.5f, 0, 0)), Vec3(1), true);
    front->gameObject().SetLayer(Layers::Add("Crates"));
    back->gameObject().SetLayer(Layers::Add("Walls"));
  }
  void TearDown() override { Layers::Reset(); }

  // Casts from the origin along +X and returns the first collider that passes both filters, or
  // null on a miss. Triggers are skipped unless the caller asks for them.
  Collider* Nearest(LayerMask mask, QueryTriggers triggers = QueryTriggers::Ignore) {
    RaycastHit hit;
    return Physics::Raycast(w, Vec3(0), Vec3(1, 0, 0), 100, mask, &hit, triggers) ? hit.collider
                                                                                  : nullptr;
  }

  World w;
  Collider* front = nullptr;
  Collider* back = nullptr;
  Collider* zone = nullptr;
};

TEST_F(LayerQueries, MasksAndTriggersChooseWhatIsHit) {
  EXPECT_EQ(Nearest(kAllLayers), front);
  EXPECT_EQ(Nearest(Layers::GetMask({"Walls"})), back);
  EXPECT_EQ(Nearest(Layers::GetMask({"Walls", "Crates"})), front);
  // An empty mask selects no layer, so even a ray straight at the boxes misses.
  EXPECT_EQ(Nearest(0), nullptr);
  EXPECT_EQ(Nearest(kAllLayers, QueryTriggers::Collide), zone);
  EXPECT_EQ(Nearest(Layers::GetMask({"Default"}), QueryTriggers::Collide), zone);
  // The sphere covers x from 2.9 to 6.1 and touches both solid boxes; only the mask keeps front
  // out of the result.
  auto overlaps = Physics::OverlapSphere(w, Vec3(4.5f, 0, 0), 1.6f, Layers::GetMask({"Walls"}));
  ASSERT_EQ(overlaps.size(), 1u);
  EXPECT_EQ(overlaps[0], back);
}

TEST(Layers, NamesMasksAndLimits) {
  Layers::Reset();
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("Harvester"), -1);
  int harvester = Layers::Add("Harvester");
  int crops = Layers::Add("Crops");
  // Adding a name that is already registered returns its existing index instead of using up
  // another slot.
  EXPECT_EQ(Layers::Add("Harvester"), harvester);
  EXPECT_NE(harvester, crops);
  EXPECT_EQ(Layers::NameToLayer("Harvester"), harvester);
  EXPECT_EQ(Layers::LayerToName(crops), "Crops");
  EXPECT_EQ(Layers::GetMask({"Harvester", "Crops"}), (1u << harvester) | (1u << crops));
  // An unknown name adds no bit. It must not turn the -1 from NameToLayer into a shift count.
  EXPECT_EQ(Layers::GetMask({"Nope"}), 0u);
  EXPECT_TRUE(Layers::Set(31, "Last"));
  // Refused because "Last" already belongs to layer 31: a name maps to one layer only. The next
  // call fails for its index instead, as 31 is the highest.
  EXPECT_FALSE(Layers::Set(30, "Last"));
  EXPECT_FALSE(Layers::Set(32, "TooFar"));
  // Some slots are already taken, so the last of these adds find no room. The loop only has to
  // leave the table full for the check after it.
  for (int i = 0; i < kMaxLayers; ++i) Layers::Add("L" + std::to_string(i));
  EXPECT_EQ(Layers::Add("OneMore"), -1);
  Layers::Reset();
  EXPECT_EQ(Layers::NameToLayer("Harvester"), -1);
}

// The expected distance is how far the centre of the cast shape travels before first touch, not
// the gap from its start to the contact point. castEuler matters to box casts alone.
struct CastCase {
  const char* name;
  Target target;
  bool box;  // box cast, else sphere cast
  Vec3 origin;
  Vec3 extents;    // box half extents; x is the sphere radius
  Vec3 castEuler;  // box cast orientation
  Vec3 direction;
  bool hits;
  float distance;
  Vec3 normal;
};

TEST(ShapeCast, SphereAndBoxCastsMeetTheFirstTouch) {
  const Vec3 x(1, 0, 0), down(0, -1, 0), none(0);
  const CastCase cases[] = {
      {"sphere on box face",
       {Shape::Box, none, none, Vec3(2)},
       false,
       Vec3(-5, 0, 0),
       Vec3(0.5f),
       none,
       x,
       true,
       3.5f,
       Vec3(-1, 0, 0)},
      {"sphere on turned box edge",
       {Shape::Box, none, Vec3(0, 45, 0), Vec3(2)},
       false,
       Vec3(-5, 0, 0),
       Vec3(0.5f),
       none,
       x,
       true,
       5 - kRoot2 - 0.5f,
       Vec3(-1, 0, 0)},
      {"sphere on capsule wall",
       {Shape::Capsule, none, none, Vec3(0.5f, 4, 1)},
       false,
       Vec3(-5, 1, 0),
       Vec3(0.5f),
       none,
       x,
       true,
       4,
       Vec3(-1, 0, 0)},
      {"sphere on capsule cap",
       {Shape::Capsule, none, none, Vec3(0.5f, 4, 1)},
       false,
       Vec3(0, 10, 0),
       Vec3(0.5f),
       none,
       down,
       true,
       7.5f,
       Vec3(0, 1, 0)},
      {"sphere past the capsule",
       {Shape::Capsule, none, none, Vec3(0.5f, 4, 1)},
       false,
       Vec3(-5, 0, 1.01f),
       Vec3(0.5f),
       none,
       x,
       false,
       0,
       none},
      {"sphere starting in the box",
       {Shape::Box, none, none, Vec3(2)},
       false,
       Vec3(-1.2f, 0, 0),
       Vec3(0.5f),
       none,
       x,
       false,
       0,
       none},
      {"box on box face",
       {Shape::Box, none, none, Vec3(2)},
       true,
       Vec3(-5, 0, 0),
       Vec3(0.5f),
       none,
       x,
       true,
       3.5f,
       Vec3(-1, 0, 0)},
      {"turned box leads with its edge",
       {Shape::Box, none, none, Vec3(2)},
       true,
       Vec3(-5, 0, 0),
       Vec3(0.5f),
       Vec3(0, 45, 0),
       x,
       true,
       4 - 0.5f * kRoot2,
       Vec3(-1, 0, 0)},
      {"box on turned box edge",
       {Shape::Box, none, Vec3(0, 45, 0), Vec3(2)},
       true,
       Vec3(-5, 0, 0),
       Vec3(0.5f),
       none,
       x,
       true,
       4.5f - kRoot2,
       Vec3(-1, 0, 0)},
      {"box down onto a lying capsule",
       {Shape::Capsule, none, none, Vec3(0.5f, 4, 0)},
       true,
       Vec3(1.2f, 5, 0),
       Vec3(0.5f),
       none,
       down,
       true,
       4,
       Vec3(0, 1, 0)},
      {"box on standing capsule",
       {Shape::Capsule, none, none, Vec3(0.5f, 4, 1)},
       true,
       Vec3(-5, 0, 0),
       Vec3(0.5f),
       none,
       x,
       true,
       4,
       Vec3(-1, 0, 0)},
      {"box passes over",
       {Shape::Box, none, none, Vec3(2)},
       true,
       Vec3(-5, 1.6f, 0),
       Vec3(0.5f),
       none,
       x,
       false,
       0,
       none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Collider* target = Build(w, c.target);
    RaycastHit hit;
    bool hits =
        c.box ? Physics::BoxCast(w, c.origin, c.extents, c.direction, EulerToQuat(c.castEuler), 100,
                                 kAllLayers, &hit)
              : Physics::SphereCast(w, c.origin, c.extents.x, c.direction, 100, kAllLayers, &hit);
    ASSERT_EQ(hits, c.hits);
    if (!c.hits) continue;
    EXPECT_EQ(hit.collider, target);
    EXPECT_NEAR(hit.distance, c.distance, kTol);
    ExpectNear(hit.normal, c.normal, 1e-2f);
    // Two flat faces meet over an area, so no single contact point can be expected. ClosestPoint
    // returns a point inside the shape unchanged, so this shows that the hit point is not off the
    // target by more than the tolerance.
    EXPECT_NEAR(glm::length(target->ClosestPoint(hit.point) - hit.point), 0.0f,
                1e-2f);  // on the target
  }
}

TEST(ShapeCast, AllHitsNearestFirstWithinDistance) {
  World w;
  // Again the farther one is created first. The third box starts at x = 29.5, out of reach of a
  // cast of length 20.
  Collider* b = AddBox(Place(w, "b", Vec3(8, 0, 0)), Vec3(1));
  Collider* a = AddCapsule(Place(w, "a", Vec3(4, 0, 0)), 0.5f, 2, 1);
  AddBox(Place(w, "beyond", Vec3(30, 0, 0)), Vec3(1));
  auto hits = Physics::SphereCastAll(w, Vec3(0), 0.25f, Vec3(1, 0, 0), 20, kAllLayers);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, a);
  EXPECT_EQ(hits[1].collider, b);
  auto boxHits =
      Physics::BoxCastAll(w, Vec3(0), Vec3(0.25f), Vec3(1, 0, 0), QuatIdentity(), 20, kAllLayers);
  ASSERT_EQ(boxHits.size(), 2u);
  EXPECT_EQ(boxHits[0].collider, a);
  // The near face of b is at x = 7.5 and the cast box leads its centre by 0.25, giving 7.25.
  EXPECT_NEAR(boxHits[1].distance, 7.5f - 0.25f, kTol);
}

TEST(Overlap, RotatedQueryBoxReachesWithItsCorner) {
  World w;
  Collider* pebble = AddSphere(Place(w, "pebble", Vec3(1.3f, 0, 0)), 0.1f);
  Collider* pillar = AddCapsule(Place(w, "pillar", Vec3(0, 0, 3)), 0.5f, 2, 1);
  // The pebble's nearest point is at x = 1.2, past the unturned box's face at 1. Turned 45
  // degrees, the same box puts an edge at 1.414 and reaches it, yet stays short of the pillar's
  // wall at z = 2.5.
  EXPECT_TRUE(Physics::OverlapBox(w, Vec3(0), Vec3(1), QuatIdentity(), kAllLayers).empty());
  auto turned = Physics::OverlapBox(w, Vec3(0), Vec3(1), EulerToQuat(Vec3(0, 45, 0)), kAllLayers);
  ASSERT_EQ(turned.size(), 1u);
  EXPECT_EQ(turned[0], pebble);
  // The sphere reaches z = 1.5 + 1.05 = 2.55, just into the pillar's wall at 2.5. The pebble's
  // surface is about 1.89 from its centre, well outside.
  auto around = Physics::OverlapSphere(w, Vec3(0, 0, 1.5f), 1.05f, kAllLayers);
  ASSERT_EQ(around.size(), 1u);
  EXPECT_EQ(around[0], pillar);
}

}  // namespace
