// Bodies in the fixed step: falling and resting, driving on flat ground,
// walls, constraints, kinematic motion, stacking and bad input.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using namespace physics_test;

namespace {

// Sets the body's horizontal velocity every physics step, as the harvester's steering does.
class Driver : public Component {
 public:
  Vec3 speed{0.0f};
  void FixedUpdate() override {
    auto* body = gameObject().GetComponent<Rigidbody>();
    // The vertical speed is passed through, so gravity and landing still act on a driven body;
    // speed.y has no effect. The Rigidbody must be on the same object, as the pointer is used
    // unchecked.
    body->SetVelocity(Vec3(speed.x, body->velocity().y, speed.z));
  }
};

GameObject* Ground(World& w, float length = 60.0f) {
  // Half the thickness below zero puts the top face at y = 0, from which the resting heights in
  // these tests are worked out.
  GameObject* g = Place(w, "ground", Vec3(0, -0.5f, 0));
  AddBox(g, Vec3(length, 1, length));
  return g;
}

// The pointers refer to objects in the world that made them, so a Crate is of no use once that
// world is gone or the object is destroyed.
struct Crate {
  GameObject* go;
  Rigidbody* body;
  ContactLog* log;
};

// The pose is that of the centre: a box rests at y = 0.5, a capsule at y = 1.
Crate MakeCrate(World& w, const Vec3& pos, const Vec3& euler = Vec3(0), bool capsule = false) {
  GameObject* go = Place(w, "crate", pos, euler);
  if (capsule)
    AddCapsule(go, 0.5f, 2.0f, 1);
  else
    AddBox(go, Vec3(1));
  auto* body = go->AddComponent<Rigidbody>();
  return {go, body, go->AddComponent<ContactLog>()};
}

TEST(Body, FallsLandsAndRestsWithOneContact) {
  World w;
  // The ground has no Rigidbody, yet it must be told of the contact as well.
  ContactLog* groundLog = Ground(w)->AddComponent<ContactLog>();
  Crate crate = MakeCrate(w, Vec3(0, 3, 0));
  w.RunFrames(500, kStep);
  EXPECT_NEAR(crate.go->transform().position().y, 0.5f, 0.01f);
  EXPECT_NEAR(glm::length(crate.body->velocity()), 0.0f, 1e-3f);
  // Comparing the whole list also rules out a bounce or a flickering contact, which would add an
  // Exit and another Enter.
  EXPECT_EQ(crate.log->Changes(), std::vector<std::string>{"Enter:Collision:ground"});
  EXPECT_EQ(groundLog->Changes(), std::vector<std::string>{"Enter:Collision:crate"});
  // Landing takes well under a second; every step after it is one stay.
  EXPECT_GT(crate.log->Count("Stay:Collision:ground"), 440);
}

struct DriveCase {
  const char* name;
  Vec3 euler;
  bool capsule;
  bool gravity;
  Vec3 speed;
};

TEST(Body, DrivingOnFlatGroundKeepsOneContinuousContact) {
  const DriveCase cases[] = {
      {"box with gravity", Vec3(0), false, true, Vec3(4, 0, 0)},
      {"turned box", Vec3(0, 30, 0), false, true, Vec3(3, 0, 3)},
      {"capsule", Vec3(0), true, true, Vec3(-2, 0, 4)},
      {"box held at its height", Vec3(0), false, false, Vec3(0, 0, -5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Ground(w, 200.0f);
    float height = c.capsule ? 1.0f : 0.5f;
    Crate crate = MakeCrate(w, Vec3(0, height, 0), c.euler, c.capsule);
    crate.body->SetUseGravity(c.gravity);
    // Without friction the ground takes nothing from the speed that Driver sets, so the distance
    // can be worked out exactly.
    crate.body->SetFriction(0.0f);
    // With gravity off nothing presses the box down, so its height and rotation are frozen to keep
    // it level with the ground.
    if (!c.gravity)
      crate.body->SetConstraints(RigidbodyConstraints::FreezePositionY |
                                 RigidbodyConstraints::FreezeRotation);
    auto* driver = crate.go->AddComponent<Driver>();
    driver->speed = c.speed;
    for (int i = 0; i < 400; ++i) {
      w.Step(kStep);
      // The turn comes after step 150 has run, so 151 steps, counted from 0, went the first way.
      if (i == 150) driver->speed = -c.speed;  // turn around, as a player would
    }
    EXPECT_EQ(crate.log->Changes(), std::vector<std::string>{"Enter:Collision:ground"});
    Vec3 p = crate.go->transform().position();
    EXPECT_NEAR(p.y, height, 0.01f);
    // 151 steps out, 249 back: net 98 steps of the speed back the other way.
    Vec3 expected = -c.speed * (98 * kStep);
    // In the first case x goes 12.08 out and 19.92 back, which ends at -7.84.
    EXPECT_NEAR(p.x, expected.x, 0.05f);
    EXPECT_NEAR(p.z, expected.z, 0.05f);
  }
}

TEST(Body, WallTaggedBoundaryStopsTheBody) {
  for (float speed : {5.0f, 150.0f}) {  // the fast one moves three wall thicknesses per step
    SCOPED_TRACE(speed);
    World w;
    Ground(w);
    // The near face is at x = 5.5, so a crate reaching 0.5 ahead of its centre must stop at x = 5.
    GameObject* wall = Place(w, "wall", Vec3(6, 1, 0));
    wall->SetTag("Boundary");
    AddBox(wall, Vec3(1, 2, 10));
    Crate crate = MakeCrate(w, Vec3(0, 0.5f, 0));
    crate.go->AddComponent<Driver>()->speed = Vec3(speed, 0, 0);
    float furthest = 0.0f;
    for (int i = 0; i < 200; ++i) {
      w.Step(kStep);
      // The largest x is kept over all steps, because the final position would not show a crate
      // that went into the wall and was pushed back out.
      furthest = std::max(furthest, crate.go->transform().position().x);
    }
    EXPECT_LE(furthest, 5.0f + 0.01f);
    EXPECT_NEAR(crate.go->transform().position().x, 5.0f, 0.01f);
    ASSERT_EQ(crate.log->Count("Enter:Collision:wall"), 1);
    // Driver sets the speed into the wall again at each step, and the contact must still hold
    // without a break.
    EXPECT_EQ(crate.log->Count("Exit:Collision:wall"), 0);
    // The loop keeps the last match, so the checks below look at the latest contact with the wall.
    // The pointer goes into the log's vector and holds only while no further step adds to it.
    const Collision* hit = nullptr;
    for (const auto& c : crate.log->collisions)
      if (c.gameObject == wall) hit = &c;
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->gameObject->CompareTag("Boundary"));
    EXPECT_NEAR(hit->normal().x, -1.0f, 1e-3f);  // from the wall towards the crate
    EXPECT_NEAR(hit->point().x, 5.5f, 0.02f);
  }
}

// Ground made of several boxes with level tops (a platform, a link, a field):
// a body resting on them sinks its slop into the ground, and the next box's
// edge must not stop it; a kerb a little higher still does.
TEST(Body, LevelGroundBoxesJoinWithoutASeamButAKerbStops) {
  struct Case {
    const char* name;
    float nextTop;  // the second box's top
    bool crosses;
  };
  for (const Case& c : {Case{"level", 0.0f, true}, Case{"kerb", 0.05f, false}}) {
    SCOPED_TRACE(c.name);
    World w;
    // The two boxes meet at x = 0, the first reaching from -20 and the second to 20.
    AddBox(Place(w, "first", Vec3(-10, -0.5f, 0)), Vec3(20, 1, 20));
    AddBox(Place(w, "second", Vec3(10, c.nextTop - 0.5f, 0)), Vec3(20, 1, 20));
    // The straight crate meets the seam with a whole face, the turned one with a corner.
    for (const Vec3& euler : {Vec3(0), Vec3(0, 30, 0)}) {
      Crate crate = MakeCrate(w, Vec3(-4, 0.5f, 0), euler);
      crate.body->SetFriction(0.0f);
      crate.body->SetConstraints(RigidbodyConstraints::FreezeRotationX |
                                 RigidbodyConstraints::FreezeRotationZ);
      w.RunFrames(50, kStep);  // settles into its resting slop
      crate.go->AddComponent<Driver>()->speed = Vec3(6, 0, 0);
      // At 6 units per second, 100 steps cover 12 units, from -4 to about 8. A crate stopped by
      // the kerb has its centre more than half a unit short of x = 0.
      w.RunFrames(100, kStep);
      float x = crate.go->transform().position().x;
      if (c.crosses)
        EXPECT_GT(x, 6.0f) << "turned " << euler.y;
      else
        EXPECT_LT(x, 0.0f) << "turned " << euler.y;
      w.Destroy(crate.go);
      // The step lets the destroyed crate leave before the next one is placed at the same spot.
      w.Step(kStep);
    }
  }
}

TEST(Body, ACollidersBodyIsTheNearestEnabledOneAtOrAboveIt) {
  World w;
  GameObject* root = Place(w, "root", Vec3(0));
  // The chain is root, arm, hand, with the box at the bottom, so each body added or removed above
  // it can change the answer.
  GameObject* arm = w.CreateObject("arm", &root->transform());
  BoxCollider* box = AddBox(w.CreateObject("hand", &arm->transform()), Vec3(1));
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  auto* outer = root->AddComponent<Rigidbody>();
  EXPECT_EQ(box->attachedRigidbody(), outer);
  auto* inner = arm->AddComponent<Rigidbody>();
  auto* spare = arm->AddComponent<Rigidbody>();
  EXPECT_EQ(box->attachedRigidbody(), inner);
  inner->SetEnabled(false);  // the second body on the same object takes over
  EXPECT_EQ(box->attachedRigidbody(), spare);
  w.Destroy(spare);
  w.Step(kStep);
  // With inner disabled and spare gone, arm has no usable body left and the search goes on up to
  // root.
  EXPECT_EQ(box->attachedRigidbody(), outer);
  inner->SetEnabled(true);
  EXPECT_EQ(box->attachedRigidbody(), inner);
  arm->SetActive(false);
  // This box sits on the body's own object, the "at" case, and the inactive arm below makes no
  // difference to it.
  EXPECT_EQ(AddBox(root, Vec3(1))->attachedRigidbody(), outer);
}

TEST(Body, ConstraintsHoldFrozenAxes) {
  World w;
  Crate held = MakeCrate(w, Vec3(0, 5, 0));
  // Gravity stays on, so the frozen y must withstand it as well as the x part of the velocity set
  // next.
  held.body->SetConstraints(RigidbodyConstraints::FreezePositionY |
                            RigidbodyConstraints::FreezePositionX);
  held.body->SetVelocity(Vec3(3, 0, 2));
  held.body->SetAngularVelocity(Vec3(0, 1, 0));
  Crate spun = MakeCrate(w, Vec3(10, 5, 0));
  spun.body->SetUseGravity(false);
  spun.body->SetConstraints(RigidbodyConstraints::FreezeRotationY);
  spun.body->SetAngularVelocity(Vec3(0, 2, 0));
  w.RunFrames(50, kStep);  // one second
  Vec3 p = held.go->transform().position();
  EXPECT_FLOAT_EQ(p.y, 5.0f);
  EXPECT_FLOAT_EQ(p.x, 0.0f);
  EXPECT_NEAR(p.z, 2.0f, 1e-3f);
  // Rotation is not frozen here: 1 radian per second for one second gives an angle of 1.
  EXPECT_NEAR(glm::angle(held.go->transform().rotation()), 1.0f, 1e-3f);
  EXPECT_NEAR(glm::angle(spun.go->transform().rotation()), 0.0f, 1e-6f);
}

TEST(Body, KinematicBodiesMoveAsToldAndPushDynamicOnes) {
  World w;
  Ground(w);
  GameObject* pusher = Place(w, "pusher", Vec3(-3, 0.5f, 0));
  AddBox(pusher, Vec3(1));
  auto* kinematic = pusher->AddComponent<Rigidbody>();
  kinematic->SetKinematic(true);
  kinematic->SetVelocity(Vec3(2, 0, 0));
  // This wall stands aside at z = 3, clear of the push along x, and serves only for the
  // MovePosition part below.
  GameObject* wall = Place(w, "wall", Vec3(-5, 0.5f, 3));
  AddBox(wall, Vec3(1));
  Crate crate = MakeCrate(w, Vec3(0, 0.5f, 0));
  w.RunFrames(100, kStep);  // two seconds at 2 units/s: the pusher ends at x = 1
  EXPECT_NEAR(pusher->transform().position().x, 1.0f, 1e-3f);
  // The pusher's centre at 1 plus two half widths of 0.5 puts the crate at 2 or beyond.
  EXPECT_GE(crate.go->transform().position().x, 2.0f - 0.01f);  // pushed ahead, not overlapped
  EXPECT_EQ(crate.log->Count("Enter:Collision:pusher"), 1);

  // The velocity is cleared first, so that the position below comes from MovePosition alone.
  kinematic->SetVelocity(Vec3(0));
  kinematic->MovePosition(
      Vec3(-5, 0.5f, 3));  // straight into the wall: kinematic bodies go where told
  w.Step(kStep);
  EXPECT_NEAR(glm::length(pusher->transform().position() - Vec3(-5, 0.5f, 3)), 0.0f, 1e-5f);
}

TEST(Body, DynamicBodiesStackWithoutSinkingIntoEachOther) {
  World w;
  Ground(w);
  Crate bottom = MakeCrate(w, Vec3(0, 0.5f, 0));
  // The upper crate starts one unit above its resting height and 0.2 off centre, so it lands on
  // only part of the lower one.
  Crate top = MakeCrate(w, Vec3(0.2f, 2.5f, 0));
  w.RunFrames(300, kStep);
  // Centres of stacked unit crates are 1 apart; the bound allows just under 0.02 of sinking.
  EXPECT_GT(top.go->transform().position().y - bottom.go->transform().position().y, 0.98f);
  EXPECT_NEAR(bottom.go->transform().position().y, 0.5f, 0.02f);
  EXPECT_EQ(top.log->Count("Enter:Collision:crate"), 1);
}

TEST(Body, MovePositionOnADynamicBodyStopsAtWalls) {
  World w;
  GameObject* wall = Place(w, "wall", Vec3(3, 0, 0));
  AddBox(wall, Vec3(1, 4, 4));
  Crate crate = MakeCrate(w, Vec3(0));
  crate.body->SetUseGravity(false);
  crate.body->MovePosition(Vec3(1, 0, 0));
  w.Step(kStep);
  EXPECT_NEAR(crate.go->transform().position().x, 1.0f, 1e-4f);
  // The wall fills x from 2.5 to 3.5, and a crate at 6 would be clear of it. Only a check along
  // the way, not just at the target, stops the crate at x = 2.
  crate.body->MovePosition(Vec3(6, 0, 0));
  w.Step(kStep);
  EXPECT_NEAR(crate.go->transform().position().x, 2.0f, 0.01f);
  // The cut-off move must leave no speed behind that would carry on in later steps.
  EXPECT_EQ(crate.body->velocity(), Vec3(0));
}

TEST(Body, BadInputIsRefusedAndNeverReachesTheTransform) {
  World w;
  Crate crate = MakeCrate(w, Vec3(0, 2, 0));
  // The capture has to exist before the bad calls, whose messages it collects.
  ScopedLogCapture log;
  float nan = std::nanf("");
  float inf = std::numeric_limits<float>::infinity();
  crate.body->SetVelocity(Vec3(nan, 0, 0));
  crate.body->SetVelocity(Vec3(0, inf, 0));
  crate.body->SetMass(0.0f);
  crate.body->MovePosition(Vec3(nan));
  crate.body->SetAngularVelocity(Vec3(0, nan, 0));
  w.system<PhysicsWorld>().SetGravity(Vec3(nan));
  w.RunFrames(10, kStep);
  EXPECT_TRUE(log.Contains("Rigidbody on 'crate'"));
  EXPECT_TRUE(IsFinite(crate.go->transform().position()));
  EXPECT_TRUE(IsFinite(crate.go->transform().rotation()));
  // The zero mass was refused, so the mass from before the call still stands.
  EXPECT_EQ(crate.body->mass(), 1.0f);
  // This also shows that the NaN gravity did not replace the working one.
  EXPECT_LT(crate.go->transform().position().y, 2.0f);  // still falling normally
}

TEST(Body, SameSceneSameResult) {
  // Each run builds its own world, so the second starts with nothing from the first.
  auto run = [] {
    World w;
    Ground(w);
    Crate a = MakeCrate(w, Vec3(0, 3, 0), Vec3(0, 20, 0));
    // This crate starts above the other and slightly to the side, which brings contact between two
    // moving bodies into the comparison.
    Crate b = MakeCrate(w, Vec3(0.4f, 5, 0.3f));
    a.go->AddComponent<Driver>()->speed = Vec3(1, 0, 0.5f);
    w.RunFrames(200, kStep);
    return std::make_pair(a.go->transform().position(), b.go->transform().position());
  };
  auto first = run();
  auto second = run();
  // The comparison is exact on purpose: a tolerance would hide small differences, such as those
  // from contacts solved in another order.
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
}

}  // namespace
