// Trigger and collision callbacks: who receives them, in what order, and what
// happens when colliders appear, grow, switch off or are destroyed.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using namespace physics_test;

namespace {

using Lines = std::vector<std::string>;

// Records zone crossings by the zone's tag, as the harvester's cutter does.
class ZoneWatcher : public Component {
 public:
  Lines crossings;
  void OnTriggerEnter(Collider& other) override {
    crossings.push_back("Enter:" + other.gameObject().tag());
  }
  void OnTriggerExit(Collider& other) override {
    crossings.push_back("Exit:" + other.gameObject().tag());
  }
};

struct Harvester {
  GameObject* root;
  Rigidbody* body;
  GameObject* cutter;
  ZoneWatcher* cutterZones;
  ZoneWatcher* rootZones;
};

// A body driven along +X with a trigger cutter on a child object.
Harvester MakeHarvester(World& w, const Vec3& pos, const Vec3& velocity) {
  GameObject* root = Place(w, "harvester", pos);
  AddBox(root, Vec3(1));
  auto* body = root->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity(velocity);
  GameObject* cutter = w.CreateObject("cutter", &root->transform());
  cutter->transform().SetLocalPosition(Vec3(0.75f, 0, 0));
  AddBox(cutter, Vec3(0.5f, 1, 1.5f), true);
  return {root, body, cutter, cutter->AddComponent<ZoneWatcher>(),
          root->AddComponent<ZoneWatcher>()};
}

GameObject* Zone(World& w, const std::string& tag, const Vec3& pos,
                 const Vec3& size = Vec3(2, 2, 4)) {
  GameObject* z = Place(w, tag, pos);
  z->SetTag(tag);
  AddBox(z, size, true);
  return z;
}

TEST(Triggers, MovingBodyReportsEachZoneCrossingInOrder) {
  World w;
  Zone(w, "PlatformEntry", Vec3(4, 0, 0));
  Zone(w, "LevelEntry", Vec3(10, 0, 0));
  Zone(w, "FactoriesEntry", Vec3(16, 0, 0));
  ZoneWatcher* zoneSide = w.Find("LevelEntry")->AddComponent<ZoneWatcher>();
  Harvester h = MakeHarvester(w, Vec3(0), Vec3(5, 0, 0));
  w.RunFrames(250, kStep);  // 25 units: past every zone
  const Lines expected{"Enter:PlatformEntry", "Exit:PlatformEntry",   "Enter:LevelEntry",
                       "Exit:LevelEntry",     "Enter:FactoriesEntry", "Exit:FactoriesEntry"};
  // The cutter's own object, and the body's object for its child collider (and its own box).
  EXPECT_EQ(h.cutterZones->crossings, expected);
  Lines twice;
  for (size_t i = 0; i < expected.size(); i += 2)
    for (const auto& l : {expected[i], expected[i], expected[i + 1], expected[i + 1]})
      twice.push_back(l);
  EXPECT_EQ(h.rootZones->crossings, twice);
  // The zone hears both of the harvester's colliders.
  EXPECT_EQ(zoneSide->crossings,
            (Lines{"Enter:Untagged", "Enter:Untagged", "Exit:Untagged", "Exit:Untagged"}));
}

TEST(Triggers, CrossingPointsMatchTheCutterEdges) {
  World w;
  Zone(w, "LevelEntry", Vec3(5.01f, 0, 0), Vec3(1, 2, 4));  // x in [4.51, 5.51]
  Harvester h = MakeHarvester(w, Vec3(0), Vec3(1, 0, 0));
  // The cutter's front edge is 1 unit ahead of the body: it reaches the zone once the body
  // passes 3.51.
  int enteredAt = -1, exitedAt = -1;
  for (int i = 1; i <= 400 && exitedAt < 0; ++i) {
    w.Step(kStep);
    if (enteredAt < 0 && !h.cutterZones->crossings.empty()) enteredAt = i;
    if (h.cutterZones->crossings.size() == 2) exitedAt = i;
  }
  // 1 unit/s is 0.02 per step: 3.51 units take 176 steps; leaving needs the back edge (0.5 ahead)
  // past 5.51.
  EXPECT_EQ(enteredAt, 176);
  EXPECT_EQ(exitedAt, 251);
}

TEST(Triggers, NewAndGrowingShapesEnterAndStaticPairsStayQuiet) {
  World w;
  GameObject* crate = Place(w, "crate", Vec3(0));
  AddBox(crate, Vec3(1));
  crate->AddComponent<Rigidbody>()->SetUseGravity(false);
  auto* crateLog = crate->AddComponent<ContactLog>();
  w.Step(kStep);

  GameObject* bubble = Place(w, "bubble", Vec3(0, 0.2f, 0));  // created around the crate
  AddSphere(bubble, 2.0f, true);
  w.Step(kStep);
  EXPECT_EQ(crateLog->Changes(), Lines{"Enter:Trigger:bubble"});

  GameObject* pad = Place(w, "pad", Vec3(3, 0, 0));
  auto* padBox = AddBox(pad, Vec3(1), true);
  w.Step(kStep);
  EXPECT_EQ(crateLog->Count("Enter:Trigger:pad"), 0);
  padBox->SetSize(Vec3(5, 1, 1));  // now reaches back over the crate
  w.Step(kStep);
  EXPECT_EQ(crateLog->Count("Enter:Trigger:pad"), 1);

  // Two colliders without bodies overlap but never report.
  auto* rockLog = Place(w, "rock", Vec3(3, 0, 0))->AddComponent<ContactLog>();
  AddBox(&rockLog->gameObject(), Vec3(1));
  w.RunFrames(5, kStep);
  EXPECT_TRUE(rockLog->lines.empty());
}

TEST(Triggers, SwitchingOffOrDestroyingSendsTheOwedExitsAtOnce) {
  World w;
  GameObject* zone = Zone(w, "LevelEntry", Vec3(0));
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* crate = Place(w, "crate", Vec3(0));
  auto* box = AddBox(crate, Vec3(1));
  auto* body = crate->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  auto* crateLog = crate->AddComponent<ContactLog>();
  w.Step(kStep);
  ASSERT_EQ(crateLog->Changes(), Lines{"Enter:Trigger:LevelEntry"});

  box->SetEnabled(false);
  EXPECT_EQ(crateLog->Changes(), (Lines{"Enter:Trigger:LevelEntry", "Exit:Trigger:LevelEntry"}));
  EXPECT_EQ(zoneLog->Changes(), (Lines{"Enter:Trigger:crate", "Exit:Trigger:crate"}));
  w.RunFrames(3, kStep);
  EXPECT_EQ(crateLog->lines.size(), 2u);  // nothing while it is off

  box->SetEnabled(true);
  w.Step(kStep);
  EXPECT_EQ(crateLog->Count("Enter:Trigger:LevelEntry"), 2);

  crate->SetActive(false);
  EXPECT_EQ(zoneLog->Count("Exit:Trigger:crate"), 2);
  crate->SetActive(true);
  w.Step(kStep);
  EXPECT_EQ(zoneLog->Count("Enter:Trigger:crate"), 3);

  w.Destroy(zone);
  w.Step(kStep);  // destroyed at the end of this frame, after its last stay
  EXPECT_EQ(crateLog->Count("Exit:Trigger:LevelEntry"), 3);
  size_t seen = crateLog->lines.size();
  w.RunFrames(3, kStep);
  EXPECT_EQ(crateLog->lines.size(), seen);
}

// Turns its own collider off when something enters: the pair ends inside the dispatch.
class SelfDisabler : public Component {
 public:
  void OnTriggerEnter(Collider& other) override {
    gameObject().GetComponent<Collider>()->SetEnabled(false);
  }
};

TEST(Triggers, ACallbackThatEndsThePairStopsItsOtherHalf) {
  World w;
  GameObject* mine = Place(w, "mine", Vec3(0));
  AddBox(mine, Vec3(1), true);
  mine->AddComponent<SelfDisabler>();
  GameObject* crate = Place(w, "crate", Vec3(0.5f, 0, 0));
  AddBox(crate, Vec3(1));
  crate->AddComponent<Rigidbody>()->SetUseGravity(false);
  auto* crateLog = crate->AddComponent<ContactLog>();
  w.RunFrames(3, kStep);
  // "mine" has the lower serial, so it hears the enter first and ends the pair.
  EXPECT_EQ(crateLog->lines, (Lines{"Exit:Trigger:mine"}));
}

TEST(Collisions, LandingCarriesTheOtherSideContactsAndRelativeVelocity) {
  World w;
  GameObject* ground = Place(w, "ground", Vec3(0, -0.5f, 0));
  AddBox(ground, Vec3(20, 1, 20));
  auto* groundLog = ground->AddComponent<ContactLog>();
  GameObject* crate = Place(w, "crate", Vec3(2, 2, 1));
  Collider* crateBox = AddBox(crate, Vec3(1));
  auto* body = crate->AddComponent<Rigidbody>();
  auto* crateLog = crate->AddComponent<ContactLog>();
  w.RunFrames(100, kStep);
  ASSERT_FALSE(crateLog->collisions.empty());
  const Collision& onCrate = crateLog->collisions.front();
  EXPECT_EQ(onCrate.gameObject, ground);
  EXPECT_EQ(onCrate.rigidbody, nullptr);
  EXPECT_EQ(onCrate.thisCollider, crateBox);
  EXPECT_NEAR(onCrate.normal().y, 1.0f, 1e-4f);
  Vec3 p = onCrate.point();
  EXPECT_NEAR(p.x, 2.0f, 1e-3f);  // the middle of the crate's bottom face
  EXPECT_NEAR(p.z, 1.0f, 1e-3f);
  EXPECT_NEAR(p.y, 0.0f, 0.01f);
  EXPECT_GT(onCrate.relativeVelocity.y,
            4.0f);  // the ground rushes up at the crate (~sqrt(2 g 1.5))

  const Collision& onGround = groundLog->collisions.front();
  EXPECT_EQ(onGround.gameObject, crate);
  EXPECT_EQ(onGround.rigidbody, body);
  EXPECT_NEAR(onGround.normal().y, -1.0f, 1e-4f);
  EXPECT_NEAR(onGround.relativeVelocity.y, -onCrate.relativeVelocity.y, 1e-4f);
}

TEST(Collisions, ChildCollidersReportToTheirObjectAndTheBodyObject) {
  World w;
  GameObject* ground = Place(w, "ground", Vec3(0, -0.5f, 0));
  AddBox(ground, Vec3(20, 1, 20));
  GameObject* cart = Place(w, "cart", Vec3(0, 1, 0));
  cart->AddComponent<Rigidbody>();
  auto* cartLog = cart->AddComponent<ContactLog>();
  GameObject* wheel = w.CreateObject("wheel", &cart->transform());
  wheel->transform().SetLocalPosition(Vec3(0, -0.5f, 0));
  AddSphere(wheel, 0.25f);
  auto* wheelLog = wheel->AddComponent<ContactLog>();
  w.RunFrames(100, kStep);
  EXPECT_EQ(wheelLog->Changes(), Lines{"Enter:Collision:ground"});
  EXPECT_EQ(cartLog->Changes(), Lines{"Enter:Collision:ground"});
  EXPECT_NEAR(wheel->transform().position().y, 0.25f, 0.01f);
}

TEST(Collisions, LayerPairsCanBeIgnored) {
  World w;
  GameObject* ground = Place(w, "ground", Vec3(0, -0.5f, 0));
  AddBox(ground, Vec3(20, 1, 20));
  ground->SetLayer(3);
  GameObject* ghost = Place(w, "ghost", Vec3(0, 1, 0));
  AddBox(ghost, Vec3(1));
  ghost->SetLayer(4);
  ghost->AddComponent<Rigidbody>();
  auto* log = ghost->AddComponent<ContactLog>();
  w.system<PhysicsWorld>().IgnoreLayerCollision(4, 3);
  w.RunFrames(50, kStep);
  EXPECT_LT(ghost->transform().position().y, -2.0f);  // fell through
  EXPECT_TRUE(log->lines.empty());
}

}  // namespace
