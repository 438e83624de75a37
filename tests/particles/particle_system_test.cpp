// Crop patches: emitting pieces, the live-piece copy, and cutting pieces
// with colliders in the physics step, also after the patch has moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Reads the events of every patch that reports to it, as the cutter does.
class CutterLog : public Component {
 public:
  int messages = 0;
  std::vector<ParticleCollisionEvent> events;
  std::vector<std::string> sources;
  void OnParticleCollision(GameObject& other) override {
    ++messages;
    sources.push_back(other.name());
    other.GetComponent<ParticleSystem>()->GetCollisionEvents(gameObject(), events);
  }
};

// A patch of n x n pieces one unit apart in its local XZ plane, from (0, 0, 0).
ParticleSystem* Patch(World& w, const std::string& name, int n, Transform* parent = nullptr) {
  GameObject* go = w.CreateObject(name, parent);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->SetMaxParticles(n * n);
  ps->renderer().size = 0.2f;
  ps->collision().enabled = true;
  for (int x = 0; x < n; ++x)
    for (int z = 0; z < n; ++z) ps->Emit(Vec3(x, 0, z));
  return ps;
}

struct Cutter {
  GameObject* go;
  BoxCollider* box;
  CutterLog* log;
};

Cutter MakeCutter(World& w, const Vec3& pos, const Vec3& size) {
  GameObject* go = w.CreateObject("cutter");
  go->transform().SetPosition(pos);
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize(size);
  return {go, box, go->AddComponent<CutterLog>()};
}

std::set<std::pair<int, int>> Cells(const std::vector<ParticleCollisionEvent>& events) {
  std::set<std::pair<int, int>> out;
  for (const auto& e : events)
    out.insert(
        {static_cast<int>(std::lround(e.position.x)), static_cast<int>(std::lround(e.position.z))});
  return out;
}

TEST(ParticleSystem, EmitsUpToItsLimitAndCopiesLivePieces) {
  World w;
  auto* ps = w.CreateObject("patch")->AddComponent<ParticleSystem>();
  ps->SetMaxParticles(3);
  EXPECT_TRUE(ps->Emit(Vec3(1, 0, 0)));
  EXPECT_TRUE(ps->Emit(Vec3(2, 0, 0)));
  ScopedLogCapture log;
  EXPECT_FALSE(ps->Emit(Vec3(std::nanf(""), 0, 0)));
  EXPECT_TRUE(log.Contains("non-finite"));
  EXPECT_TRUE(ps->Emit(Vec3(3, 0, 0)));
  EXPECT_FALSE(ps->Emit(Vec3(4, 0, 0)));
  EXPECT_EQ(ps->particleCount(), 3);
  auto pieces = ps->GetParticles();
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[2].position, Vec3(3, 0, 0));
  uint64_t version = ps->contentVersion();
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_NE(ps->contentVersion(), version);
  EXPECT_TRUE(ps->GetParticles().empty());
}

TEST(ParticleCollision, TouchedPiecesReportOnceWithTheirPointAndAreGone) {
  World w;
  ParticleSystem* patch = Patch(w, "wheat", 10);
  // Covers x in [1.5, 3.5] and z in [-0.5, 1.5]: pieces x 2..3, z 0..1.
  Cutter cutter = MakeCutter(w, Vec3(2.5f, 0, 0.5f), Vec3(2, 1, 2));
  w.Step(kStep);
  EXPECT_EQ(cutter.log->messages, 1);
  EXPECT_EQ(cutter.log->sources, std::vector<std::string>{"wheat"});
  EXPECT_EQ(Cells(cutter.log->events),
            (std::set<std::pair<int, int>>{{2, 0}, {2, 1}, {3, 0}, {3, 1}}));
  for (const auto& e : cutter.log->events) {
    ExpectNear(e.intersection, e.position);  // inside the box: the piece's own centre
    EXPECT_EQ(e.collider.get(), cutter.box);
    EXPECT_EQ(e.velocity, Vec3(0));
  }
  EXPECT_EQ(patch->particleCount(), 96);
  std::vector<ParticleCollisionEvent> direct;
  EXPECT_EQ(patch->GetCollisionEvents(*cutter.box, direct), 4u);

  w.RunFrames(5, kStep);  // the cutter stays, but those pieces are gone
  EXPECT_EQ(cutter.log->messages, 1);
  EXPECT_EQ(patch->particleCount(), 96);
  auto left = patch->GetParticles();
  EXPECT_TRUE(std::none_of(left.begin(), left.end(), [](const Particle& p) {
    return p.position.x >= 2 && p.position.x <= 3 && p.position.z <= 1;
  }));
}

TEST(ParticleCollision, PiecesTouchWithinTheirRadius) {
  World w;
  ParticleSystem* patch = w.CreateObject("rows")->AddComponent<ParticleSystem>();
  patch->collision().enabled = true;
  patch->renderer().size = 0.4f;   // radius 0.2
  patch->Emit(Vec3(1.15f, 0, 0));  // 0.15 beyond the face at x = 1: touches
  patch->Emit(Vec3(1.25f, 0, 0));  // 0.25 beyond: clear of it
  Cutter cutter = MakeCutter(w, Vec3(0), Vec3(2));
  w.Step(kStep);
  ASSERT_EQ(cutter.log->events.size(), 1u);
  ExpectNear(cutter.log->events[0].intersection, Vec3(1, 0, 0));  // on the box's face
  ExpectNear(cutter.log->events[0].position, Vec3(1.15f, 0, 0));
  patch->collision().radiusScale = 1.5f;  // radius 0.3 now reaches the second piece
  w.Step(kStep);
  EXPECT_EQ(cutter.log->events.size(), 2u);
  EXPECT_EQ(patch->particleCount(), 0);
}

TEST(ParticleCollision, StillRightAfterTheLevelSlidesIntoPlace) {
  World w;
  GameObject* level = w.CreateObject("level");
  level->transform().SetPosition(Vec3(0, 0, -40));
  ParticleSystem* patch = Patch(w, "corn", 10, &level->transform());
  patch->transform().SetLocalPosition(Vec3(5, 0, 0));
  patch->transform().SetLocalEulerAngles(Vec3(0, 90, 0));        // local +X runs along world -Z
  patch->gameObject().transform().SetLocalScale(Vec3(2, 1, 2));  // pieces two units apart
  // Where local piece (x=3, z=4) ends up once the level has slid to z = 0.
  Vec3 target = Vec3(5, 0, 0) + Vec3(4 * 2.0f, 0, -3 * 2.0f);
  Cutter cutter = MakeCutter(w, target, Vec3(0.5f));
  w.Step(kStep);
  EXPECT_EQ(cutter.log->messages, 0);  // the field is still 40 units away
  level->transform().SetPosition(Vec3(0, 0, 0));
  w.Step(kStep);
  ASSERT_EQ(cutter.log->events.size(), 1u);
  const auto& e = cutter.log->events[0];
  ExpectNear(e.position, target);
  // It moved 40 units in one step.
  ExpectNear(e.velocity, Vec3(0, 0, 40.0f / kStep), 1e-1f);
  EXPECT_EQ(patch->particleCount(), 99);
}

TEST(ParticleCollision, LayerMaskTriggersAndSwitches) {
  Layers::Reset();
  int harvester = Layers::Add("Harvester");
  World w;
  ParticleSystem* patch = Patch(w, "hay", 4);
  patch->collision().collidesWith = Layers::GetMask({"Harvester"});
  Cutter other = MakeCutter(w, Vec3(0, 0, 0), Vec3(0.5f));  // Default layer: ignored
  Cutter trigger = MakeCutter(w, Vec3(1, 0, 0), Vec3(0.5f));
  trigger.go->SetLayer(harvester);
  trigger.box->SetTrigger(true);
  w.Step(kStep);
  EXPECT_EQ(other.log->messages, 0);
  EXPECT_EQ(trigger.log->messages, 1);  // triggers cut by default

  patch->collision().triggers = QueryTriggers::Ignore;
  trigger.go->transform().SetPosition(Vec3(2, 0, 0));
  w.Step(kStep);
  EXPECT_EQ(trigger.log->messages, 1);

  patch->collision().triggers = QueryTriggers::Collide;
  patch->collision().sendCollisionMessages = false;
  w.Step(kStep);
  EXPECT_EQ(trigger.log->messages, 1);  // cut silently
  std::vector<ParticleCollisionEvent> events;
  EXPECT_EQ(
      patch->GetCollisionEvents(trigger.go->GetComponent<BoxCollider>()->gameObject(), events), 1u);
  EXPECT_EQ(patch->particleCount(), 14);

  patch->collision().enabled = false;
  trigger.go->transform().SetPosition(Vec3(3, 0, 0));
  w.Step(kStep);
  EXPECT_EQ(patch->particleCount(), 14);
  Layers::Reset();
}

TEST(ParticleCollision, ASweepingCutterOnABodyTakesEachPieceOnce) {
  World w;
  ParticleSystem* a = Patch(w, "east", 20);
  ParticleSystem* b = Patch(w, "west", 20);
  b->transform().SetPosition(Vec3(-20, 0, 0));
  GameObject* harvester = w.CreateObject("harvester");
  harvester->transform().SetPosition(Vec3(-25, 0.6f, 5));
  auto* body = harvester->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity(Vec3(10, 0, 0));
  harvester->AddComponent<SphereCollider>()->SetRadius(0.4f);
  GameObject* cutterGo = w.CreateObject("cutter", &harvester->transform());
  cutterGo->transform().SetLocalPosition(Vec3(1, 0, 0));
  auto* blade = cutterGo->AddComponent<BoxCollider>();
  blade->SetSize(Vec3(1.5f, 1.4f, 3));
  blade->SetTrigger(true);
  auto* log = cutterGo->AddComponent<CutterLog>();
  w.RunFrames(250, kStep);  // 50 units: across both patches
  // z from 3.5 to 6.5 covers rows 4, 5 and 6 of both 20-wide patches; the
  // harvester's own sphere rides above the pieces and cuts none.
  auto cells = Cells(log->events);
  EXPECT_EQ(log->events.size(), cells.size());  // no piece twice
  EXPECT_EQ(cells.size(), 2u * 20u * 3u);
  EXPECT_EQ(a->particleCount() + b->particleCount(), 2 * 400 - 120);
  EXPECT_GT(log->messages, 20);
  EXPECT_NE(std::find(log->sources.begin(), log->sources.end(), "west"), log->sources.end());
  EXPECT_NE(std::find(log->sources.begin(), log->sources.end(), "east"), log->sources.end());
}

}  // namespace
